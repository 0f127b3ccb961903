// What takes time or reaches the window, done for the core and told back to
// it as actions: the waits of the fall (a time, the figure seen, the beads
// landed), the ticks of playing, the focus, and the address, which holds
// the session. With reduced motion, the fall waits for nothing. In a frame,
// nothing takes the focus or scrolls until the learner acts there.
import { mayMove, reveal } from './acted.mjs';

// A fall waits until at least half the figure is in view.
const SEEN = 0.5;
const MARGIN_PX = 8;
// A scroll by hand this recent is still going on: the page does not scroll.
const HAND_MS = 1000;

export function effects(page, dispatch) {
    const figure = page.getElementById('beads');
    const reduced = matchMedia('(prefers-reduced-motion: reduce)');
    const targets = { line: '#line', guess: '#guess', next: '[data-action=next]', ended: '#ended', share: '#share' };
    let stop = () => {};
    let ticker = null;
    let scrolledByHand = -Infinity;
    for (const type of ['wheel', 'touchmove']) {
        addEventListener(type, (event) => {
            scrolledByHand = event.timeStamp;
        }, { passive: true });
    }

    // Scrolls the page by what brings the drawing, and half the figure,
    // into view, where they are not: no more, so that the report above
    // stays in view as far as it can.
    function bringIntoView(smoothly) {
        if (!mayMove()) {
            return;
        }
        const { top, height } = figure.getBoundingClientRect();
        const drawn = figure.querySelector('.abacus').getBoundingClientRect().bottom;
        const short = Math.max(drawn, top + height * SEEN) + MARGIN_PX - innerHeight;
        if (short > 0 && performance.now() - scrolledByHand > HAND_MS) {
            scrollBy({ top: Math.min(short, top), behavior: smoothly ? 'smooth' : 'auto' });
        }
    }

    // Tells the core once at least half the figure is in view, or as much of
    // it as the window can show; until then, the figure is brought into view
    // unless the user is scrolling.
    function whenSeen(done) {
        const share = Math.min(SEEN, innerHeight / figure.offsetHeight);
        const sighting = new IntersectionObserver(([sight]) => {
            if (sight.intersectionRatio >= share) {
                sighting.disconnect();
                done();
            }
        }, { threshold: share });
        sighting.observe(figure);
        bringIntoView(true);
        return () => sighting.disconnect();
    }

    const waits = {
        time: ({ ms }, done) => {
            const timer = setTimeout(done, ms);
            return () => clearTimeout(timer);
        },
        sight: (_, done) => whenSeen(done),
        // A movement cut short is not waited for: another state came.
        landing: (_, done) => {
            Promise.all(figure.getAnimations({ subtree: true }).map((move) => move.finished)).then(done, () => {});
            return () => {};
        },
    };

    return (state, before) => {
        if (state.playing !== before.playing || state.speed !== before.speed) {
            clearInterval(ticker);
            ticker = state.playing ? setInterval(() => dispatch({ type: 'tick' }), state.speed) : null;
        }
        // Replaced, not pushed: the address follows the session, and makes
        // no entry of its own in the history.
        if (state.address !== before.address && state.address !== location.href) {
            history.replaceState(history.state, '', state.address);
        }
        if (state.focus !== before.focus && state.focus !== null && mayMove()) {
            const element = page.querySelector(targets[state.focus.on]);
            element.focus({ preventScroll: true });
            if (['line', 'ended', 'share'].includes(state.focus.on)) {
                reveal(element);
            }
            if (state.focus.on === 'share') {
                element.select();
                navigator.clipboard?.writeText(element.value).catch(() => {});
            }
        }
        if (state.notice !== before.notice && state.notice !== null) {
            reveal(page.getElementById('notice'));
        }
        // Last, so that a wait starts once the rest of the change is done,
        // as close as can be to when it is drawn.
        if (state.wait !== before.wait) {
            stop();
            stop = () => {};
            const { wait } = state;
            const done = () => dispatch({ type: 'waited', id: wait.id });
            if (wait !== null && reduced.matches) {
                bringIntoView(false);
                done();
            } else if (wait !== null) {
                stop = waits[wait.for](wait, done);
            }
        }
    };
}
