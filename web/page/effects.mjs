// What reaches beyond drawing, done for the core as its commands ask, from
// one table: start a run, focus, bring into view, wait, copy, set the
// address, show the lesson full screen, print. What an effect finds, it tells the
// core as an action: where the page is (in a frame, acted in there or not,
// able to go full screen), whether motion is to be reduced, a wait over,
// full screen entered or left. This is the one module that focuses, scrolls, or
// writes the history.

/**
 * @typedef {import('../core/update.mjs').Action} Action
 * @typedef {import('../core/update.mjs').Command} Command
 * @typedef {import('../core/update.mjs').Wait} Wait
 */

// A fall waits until at least half the figure is in view.
const SEEN = 0.5;
const MARGIN_PX = 8;
// A scroll by hand this recent is still going on: the page does not scroll.
const HAND_MS = 1000;
// Longer than this, the page's first frame is not waited for.
const FIRST_FRAME_MS = 100;

/**
 * Whether the page may take the focus or scroll: on its own, always; in a
 * frame of another page, such as a course's, only once the learner has
 * acted in it, and while its focus is there. A click in a course page of
 * the same site counts as acting in the frame too.
 */
export const mayMove = () => window.top === window ||
    ((navigator.userActivation?.hasBeenActive ?? touched) && document.hasFocus());
// Where a browser does not say whether the learner has acted in the page,
// whether a pointer or a key was pressed in it.
let touched = false;

/**
 * Scrolls the page's own window by as little as brings the element into
 * view, its top first where it is taller than the window. A page in a
 * frame scrolls itself alone, never the page around it, as scrolling an
 * element into view would.
 * @param {Element} element
 * @param {{ smoothly?: boolean }} how
 */
export function reveal(element, { smoothly = false } = {}) {
    const box = element.getBoundingClientRect();
    const seen = window.visualViewport;
    const [first, end] = seen ? [seen.offsetTop, seen.offsetTop + seen.height] : [0, innerHeight];
    const top = box.top - first;
    const below = box.bottom + MARGIN_PX - end;
    if (top < 0 || below > 0) {
        scrollBy({ top: top < 0 ? top - MARGIN_PX : Math.min(below, top - MARGIN_PX), behavior: smoothly ? 'smooth' : 'auto' });
    }
}

/**
 * @param {Document} page
 * @param {(action: Action) => void} dispatch
 * @param {(run: number, typing: string[]) => void} start  starts a run
 */
export function effects(page, dispatch, start) {
    /** @param {string} selector */
    const find = (selector) => /** @type {HTMLElement} */ (page.querySelector(selector));
    const figure = find('#beads');
    const framed = window.top !== window;
    let scrolledByHand = -Infinity;
    for (const type of ['wheel', 'touchmove']) {
        addEventListener(type, (event) => {
            scrolledByHand = event.timeStamp;
        }, { passive: true });
    }

    // Where the page is framed, whether it may take the focus and scroll, as
    // the core was last told: told again as the frame gains or loses the
    // focus, and as the learner first acts there.
    let told = mayMove();
    /** @param {Event} event */
    const tell = (event) => {
        touched ||= event.isTrusted && ['pointerdown', 'keydown'].includes(event.type);
        const gainedOrLost = event.target === event.currentTarget;
        if (framed && (mayMove() !== told || gainedOrLost)) {
            told = mayMove();
            dispatch({ type: 'place', framed, acted: told, full: document.fullscreenEnabled });
        }
    };
    const reduced = matchMedia('(prefers-reduced-motion: reduce)');
    const line = find('#line');

    // Tells the core once at least half the figure is in view, or as much of
    // it as the window can show.
    /** @param {() => void} done */
    function whenSeen(done) {
        const share = Math.min(SEEN, innerHeight / figure.offsetHeight);
        const sighting = new IntersectionObserver(([sight]) => {
            if (sight.intersectionRatio >= share) {
                sighting.disconnect();
                done();
            }
        }, { threshold: share });
        sighting.observe(figure);
        return () => sighting.disconnect();
    }
    /** @type {Record<Wait['for'], (wait: Wait, done: () => void) => () => void>} */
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
        tick: (wait, done) => waits.time(wait, done),
    };
    let stop = () => {};
    // A focus asked for as the page's script first runs waits for the
    // page's first frame, or, where a browser draws none, as in a frame
    // out of view, a tenth of a second; any later one is taken at once.
    let starting = true;
    queueMicrotask(() => {
        starting = false;
    });
    /** @type {(() => void)[]} */
    const afterFirstFrame = [];
    const firstFrame = () => afterFirstFrame.splice(0).forEach((then) => then());
    requestAnimationFrame(firstFrame);
    setTimeout(firstFrame, FIRST_FRAME_MS);

    // The source's lit line, within the source's own box, with a few lines
    // around it: the window stays where it is.
    function showLit() {
        const box = find('#source .code');
        const lit = box.querySelector('.lit');
        if (lit === null) {
            return;
        }
        const [outer, inner] = [box.getBoundingClientRect(), lit.getBoundingClientRect()];
        if (inner.top - inner.height < outer.top || inner.bottom + inner.height > outer.bottom) {
            box.scrollTop += inner.top - outer.top - (box.clientHeight - inner.height) / 2;
        }
    }
    // What the core names, to focus or to bring into view.
    const named = { line: '#line', guess: '#guess', next: '[data-action=next]', ended: '#ended', share: '#share',
                    embed: '#embed', notice: '#notice', failure: '#failure', lesson: '#lesson' };
    const lesson = find('#lesson');

    /** @type {{ [D in Command['do']]: (command: Extract<Command, { do: D }>) => void }} */
    const commands = {
        run: ({ run, typing }) => start(run, typing),
        // Taken as the page's script first runs, a focus would lay the
        // page out in the midst of it, and put the first prompt on the
        // screen later.
        focus({ on }) {
            const take = () => find(named[on]).focus({ preventScroll: true });
            if (starting) {
                afterFirstFrame.push(take);
            } else {
                take();
            }
        },
        reveal({ on, smoothly = false }) {
            if (on === 'source') {
                showLit();
            } else if (performance.now() - scrolledByHand > HAND_MS) {
                reveal(find(named[on]), { smoothly });
            }
        },
        // Each wait ends the one before.
        wait({ wait }) {
            stop();
            stop = wait === null ? () => {} : waits[wait.for](wait, () => dispatch({ type: 'waited', id: wait.id }));
        },
        copy({ on }) {
            const field = /** @type {HTMLInputElement | HTMLTextAreaElement} */ (find(named[on]));
            field.select();
            navigator.clipboard?.writeText(field.value).catch(() => {});
        },
        print: () => print(),
        // Refused, where a browser will not, it says so as it leaves.
        fullscreen({ on }) {
            (on ? lesson.requestFullscreen() : document.exitFullscreen()).catch(() => {});
        },
        // Replaced, not pushed, as the address follows the session, which
        // makes no entry of its own in the history; pushed, where a link is
        // followed.
        address({ address, push = false }) {
            if (push) {
                history.pushState(null, '', address);
            } else if (address !== location.href) {
                history.replaceState(history.state, '', address);
            }
        },
    };
    return {
        /** @param {Command} command */
        carry: (command) => /** @type {(command: Command) => void} */ (commands[command.do])(command),
        // Tells the core where the page is, and whether motion is to be
        // reduced, and goes on telling it as they change. When an
        // on-screen keyboard takes part of the screen, the line being
        // typed stays in view.
        listen() {
            dispatch({ type: 'place', framed, acted: told, full: document.fullscreenEnabled });
            dispatch({ type: 'motion', reduced: reduced.matches });
            for (const type of ['focus', 'blur', 'pointerdown', 'keydown']) {
                addEventListener(type, tell, { capture: true });
            }
            reduced.addEventListener('change', () => dispatch({ type: 'motion', reduced: reduced.matches }));
            page.addEventListener('fullscreenchange', () => dispatch({ type: 'fullscreen', on: page.fullscreenElement === lesson }));
            window.visualViewport?.addEventListener('resize', () => {
                if (document.activeElement === line) {
                    reveal(line);
                }
            });
        },
    };
}
