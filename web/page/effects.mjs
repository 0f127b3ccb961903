// What reaches beyond drawing, done for the core as its commands ask, from
// one table: start a run, send it a line or end its input, by the program's
// own module; tell a learning platform what the core reports; focus, bring
// into view, wait, copy, set the address, show the lesson full screen,
// print, and save the lesson's package. What a wait or a copy finds, it
// tells the core as an action. This module, and the one that hears the browser, are
// the only ones that focus, scroll, wait on a clock, or write the history.
import { find } from './dom.mjs';

/**
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {import('../core/change.mjs').Command} Command
 * @typedef {import('../core/change.mjs').Wait} Wait
 * @typedef {import('./program.mjs').Program} Program
 * @typedef {ReturnType<typeof import('./platform.mjs').platform>} Platform
 */

// Where a browser does not say whether the learner has acted in the page,
// whether a pointer or a key was pressed in it, as the page hears.
let touched = false;
export const touch = () => {
    touched = true;
};
/**
 * Whether the page may take the focus or scroll: on its own, always; in a
 * frame of another page, such as a course's, only once the learner has
 * acted in it, and while its focus is there. A click in a course page of
 * the same site counts as acting in the frame too.
 */
export const mayMove = () => window.top === window ||
    ((navigator.userActivation?.hasBeenActive ?? touched) && document.hasFocus());

// A package's address is let go of once the browser has long taken it.
const SAVED_MS = 60000;
// A fall waits until at least half the figure is in view.
const SEEN = 0.5;
const MARGIN_PX = 8;
// Longer than this, the page's first frame is not waited for.
const FIRST_FRAME_MS = 100;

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
 * @param {{ program: Program, platform: Platform, zipped: (command: Extract<Command, { type: 'package' }>) => Blob }} outside
 *   the program's runs, the learning platform, and the writer of a package
 * @returns {(command: Command) => void}  carries out a command
 */
export function effects(page, dispatch, { program, platform, zipped }) {
    const figure = find(page, '#beads');
    const lesson = find(page, '#lesson');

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
    /** @param {Wait} wait @param {() => void} done */
    const timer = ({ ms }, done) => {
        const waiting = setTimeout(done, ms);
        return () => clearTimeout(waiting);
    };
    /** @type {Record<Wait['type'], (wait: Wait, done: () => void) => () => void>} */
    const waits = {
        pause: timer,
        sight: (_, done) => whenSeen(done),
        // A movement cut short is not waited for: another state came.
        landing: (_, done) => {
            Promise.all(figure.getAnimations({ subtree: true }).map((move) => move.finished)).then(done, () => {});
            return () => {};
        },
        tick: timer,
    };
    let stop = () => {};
    // A focus asked for as the page's script first runs waits until the
    // page's first frame is drawn, by a task asked for as the frame starts,
    // or, where a browser draws none, as in a frame out of view, a tenth of
    // a second; any later one is taken at once.
    let starting = true;
    queueMicrotask(() => {
        starting = false;
    });
    /** @type {(() => void)[]} */
    const afterFirstFrame = [];
    const firstFrame = () => afterFirstFrame.splice(0).forEach((then) => then());
    requestAnimationFrame(() => setTimeout(firstFrame));
    setTimeout(firstFrame, FIRST_FRAME_MS);

    // The source's lit line, within the source's own box, with a few lines
    // around it: the window stays where it is.
    function showLit() {
        const box = find(page, '#source .code');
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
    const named = { line: '#line', guess: '#guess', start: '[data-action=start]', previous: '[data-action=previous]',
                    next: '[data-action=next]', ended: '#ended', share: '#share', embed: '#embed', notice: '#notice',
                    failure: '#failure', lesson: '#lesson', build: '[data-action=build]', rod: '.build-rods [tabindex="0"]' };

    /** @type {{ [T in Command['type']]: (command: Extract<Command, { type: T }>) => void }} */
    const commands = {
        run: ({ run }) => program.start(run),
        send: ({ text }) => program.send(text),
        end: () => program.end(),
        // Taken as the page's script first runs, a focus would lay the
        // page out in the midst of it, and put the first prompt on the
        // screen later; taken as the first frame starts, it laid the page
        // out there, and made the field ready for typing too, before the
        // frame was drawn. Handed on from an element, it is taken only
        // where the focus is there still, or lost.
        focus({ on, from, select = false }) {
            const take = () => {
                const { activeElement: active } = page;
                if (from !== undefined && active !== null && active !== page.body && active !== find(page, named[from])) {
                    return;
                }
                const element = /** @type {HTMLInputElement} */ (find(page, named[on]));
                element.focus({ preventScroll: true });
                if (select) {
                    element.select();
                }
            };
            if (starting) {
                afterFirstFrame.push(take);
            } else {
                take();
            }
        },
        reveal({ on, smoothly = false }) {
            if (on === 'source') {
                showLit();
            } else {
                reveal(find(page, named[on]), { smoothly });
            }
        },
        // Each wait ends the one before.
        wait({ wait }) {
            stop();
            stop = wait === null ? () => {} : waits[wait.type](wait, () => dispatch({ type: 'waited', id: wait.id }));
        },
        // Its field selected, so that where the browser refuses the copy,
        // the learner can make it; said either way.
        copy({ on, text }) {
            /** @type {HTMLInputElement} */ (find(page, named[on])).select();
            const told = (/** @type {boolean} */ ok) => dispatch({ type: 'copied', on, ok });
            (navigator.clipboard?.writeText(text) ?? Promise.reject(new Error('no clipboard'))).then(() => told(true), () => told(false));
        },
        print: () => print(),
        report: (report) => platform.report(report),
        // Saved by a link to it, under its name.
        package(lesson) {
            const link = Object.assign(page.createElement('a'), { href: URL.createObjectURL(zipped(lesson)), download: lesson.name });
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), SAVED_MS);
        },
        // Refused, where a browser will not, it says so as it leaves.
        fullScreen({ on }) {
            (on ? lesson.requestFullscreen() : page.exitFullscreen()).catch(() => {});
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
    return (command) => /** @type {(command: Command) => void} */ (commands[command.type])(command);
}
