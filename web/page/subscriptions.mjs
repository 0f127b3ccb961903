// What the page hears from the browser, each told the core as an action:
// where the page is (in a frame, acted in there or not, able to show the
// lesson full screen), whether motion is to be reduced, full screen entered
// or left, the screen resized, the learner moving the page by hand, the
// address's fragment changed, and a failure of the page's script. What the
// core does about each is its own to decide.

/** @typedef {import('../core/state.mjs').Action} Action */

// A wheel or a finger this recent still moves the page.
const HAND_MS = 1000;

// Where a browser does not say whether the learner has acted in the page,
// whether a pointer or a key was pressed in it.
let touched = false;
/**
 * Whether the page may take the focus or scroll: on its own, always; in a
 * frame of another page, such as a course's, only once the learner has
 * acted in it, and while its focus is there. A click in a course page of
 * the same site counts as acting in the frame too.
 */
export const mayMove = () => window.top === window ||
    ((navigator.userActivation?.hasBeenActive ?? touched) && document.hasFocus());

/**
 * @param {Document} page
 * @param {(action: Action) => void} dispatch
 */
export function subscriptions(page, dispatch) {
    const framed = window.top !== window;
    // Where the page is framed, whether it may take the focus and scroll, as
    // the core was last told: told again as the frame gains or loses the
    // focus, and as the learner first acts there.
    let acted = mayMove();
    const place = () => dispatch({ type: 'place', framed, acted, full: page.fullscreenEnabled });
    /** @param {Event} event */
    const tell = (event) => {
        touched ||= event.isTrusted && ['pointerdown', 'keydown'].includes(event.type);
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
            page.addEventListener('fullscreenchange', () => dispatch({ type: 'fullscreen', on: page.fullscreenElement?.id === 'lesson' }));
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
            addEventListener('hashchange', () => dispatch({ type: 'open', address: location.href, languages: navigator.languages }));
            addEventListener('error', () => dispatch({ type: 'failed', again: false }));
        },
    };
}
