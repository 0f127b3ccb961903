// What the page hears from the browser, each told the core as an action:
// where the page is (in a frame, acted in there or not, able to show the
// lesson full screen), whether motion is to be reduced, full screen entered
// or left, the screen resized, the learner moving the page by hand, the
// address's fragment changed, the page left, a failure of the page's
// script; and every
// key pressed, which the core's table says the page takes or leaves to the
// browser, by what it is pressed on. What the core does about each is its
// own to decide.
import { keyed } from '../core/keys.mjs';
import { mayMove, touch } from './effects.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {import('../core/keys.mjs').Pressed} Pressed
 */

// A wheel or a finger this recent still moves the page.
const HAND_MS = 1000;

/**
 * What a key is pressed on: a field, a rod to build on, a list, or, in the
 * lesson or on the run's end, which leads to it, a button or the rest;
 * else the page.
 * @param {Element} on
 * @returns {Pressed}
 */
function pressedOn(on) {
    /** @type {[string, Pressed][]} */
    const places = [['#line', 'line'], ['#guess', 'guess'], ['.row-fields', 'count'], ['.build-rods', 'rod'], ['select', 'list']];
    const [, found] = places.find(([selector]) => on.closest(selector)) ?? [];
    if (found !== undefined) {
        return found;
    }
    if (!on.closest('#lesson, #ended')) {
        return 'page';
    }
    return on.closest('button') ? 'button' : 'lesson';
}

/**
 * The page opened, or its address's fragment changed: where it is, the
 * languages that the browser prefers, and the lesson that the page was
 * packaged with, if any.
 * @returns {Action}
 */
export const opened = () => ({
    type: 'open', address: location.href, preferred: navigator.languages, lesson: document.documentElement.dataset.lesson ?? '',
});

/**
 * @param {Document} page
 * @param {(action: Action) => void} dispatch
 * @param {() => State} state  the state as last drawn
 */
export function subscriptions(page, dispatch, state) {
    const framed = window.top !== window;
    // Where the page is framed, whether it may take the focus and scroll, as
    // the core was last told: told again as the frame gains or loses the
    // focus, and as the learner first acts there.
    let acted = mayMove();
    const place = () => dispatch({ type: 'where', framed, acted, canFullScreen: page.fullscreenEnabled });
    /** @param {Event} event */
    const tell = (event) => {
        if (event.isTrusted && ['pointerdown', 'keydown'].includes(event.type)) {
            touch();
        }
        const gainedOrLost = event.target === event.currentTarget;
        if (framed && (mayMove() !== acted || gainedOrLost)) {
            acted = mayMove();
            place();
        }
    };
    const reduced = matchMedia('(prefers-reduced-motion: reduce)');
    const motion = () => dispatch({ type: 'motion', reduced: reduced.matches });
    /** @type {Record<string, 'line' | 'guess'>} */
    const fields = { line: 'line', guess: 'guess' };
    let hand = 0;

    return {
        // Tells the core at once where the page is and whether motion is to
        // be reduced, then as either changes, and the rest as it comes.
        listen() {
            place();
            motion();
            for (const type of ['focus', 'blur', 'pointerdown', 'keydown']) {
                addEventListener(type, tell, { capture: true });
            }
            reduced.addEventListener('change', motion);
            page.addEventListener('fullscreenchange', () => dispatch({ type: 'filled', on: page.fullscreenElement?.id === 'lesson' }));
            window.visualViewport?.addEventListener('resize', () => dispatch({
                type: 'resized', focused: fields[page.activeElement?.id ?? ''] ?? null }));
            for (const type of ['wheel', 'touchmove']) {
                addEventListener(type, () => {
                    if (hand === 0) {
                        dispatch({ type: 'hand', on: true });
                    }
                    clearTimeout(hand);
                    hand = setTimeout(() => {
                        hand = 0;
                        dispatch({ type: 'hand', on: false });
                    }, HAND_MS);
                }, { passive: true });
            }
            addEventListener('hashchange', () => dispatch(opened()));
            addEventListener('pagehide', () => dispatch({ type: 'leave', at: performance.now() }));
            page.addEventListener('keydown', (event) => {
                const action = keyed(event, pressedOn(/** @type {Element} */ (event.target)), state());
                if (action !== null) {
                    event.preventDefault();
                    dispatch(action);
                }
            });
            // The page's own reports of a failure, which it handles itself,
            // are not the browser's.
            addEventListener('error', (event) => {
                if (event.isTrusted) {
                    dispatch({ type: 'failed', again: false });
                }
            });
        },
    };
}
