// The page: the one state, which the core changes; the views, which draw
// it, each the one writer of its elements; what the page hears of the
// browser, and what a run reads and ends with, told the core as actions;
// and the effects, which carry out the core's commands. A failure of a run
// or of this script closes the run; the guard says why.
import { initial } from '../core/state.mjs';
import { update } from '../core/update.mjs';
import { Input } from '../run/input.mjs';
import { run } from '../run/run.mjs';
import { screen as makeScreen } from './screen.mjs';
import { controls } from './controls.mjs';
import { beads } from './beads.mjs';
import { build } from './build.mjs';
import { steps } from './steps.mjs';
import { effects } from './effects.mjs';
import { subscriptions } from './subscriptions.mjs';
import { texts } from './texts.mjs';
import { worksheet } from './worksheet.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {import('../core/state.mjs').Command} Command
 */

/** @param {string} id */
const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
let state = initial;
/** @type {((state: State) => void)[]} */
let views = [];
/** @type {(() => ((state: State) => void)[]) | null} */
let lesson = null;
/** @type {(command: Command) => void} */
let carry = () => {};
/** @type {Action[]} */
const queue = [];
let busy = false;
/**
 * Each action in turn, even those that a view or an effect dispatches as it
 * draws or acts: the views draw each state, then its commands are carried
 * out, on the page as drawn, so that a run starts on a screen made new, and
 * a wait for the beads waits on their movement.
 * @param {Action} action
 */
function dispatch(action) {
    queue.push(action);
    if (busy) {
        return;
    }
    busy = true;
    try {
        for (let next = queue.shift(); next !== undefined; next = queue.shift()) {
            const changed = update(state, next);
            if (changed.state !== state) {
                state = changed.state;
                if (lesson !== null && state.record !== null) {
                    views.push(...lesson());
                    lesson = null;
                }
                for (const draw of views) {
                    draw(state);
                }
            }
            changed.commands.forEach(carry);
        }
    } finally {
        busy = false;
    }
}
// What the page holds packed, unpacked by the unpacker that the loader
// gave this script's element, and the program compiled, at once, not
// awaited, so that the first prompt can be on the page's first frame; each
// when first needed. Where one cannot be, the guard is told the error
// itself: of a page opened from disk, a browser may tell it only "Script
// error.".
/** @template T @param {() => T} make */
function reported(make) {
    try {
        return make();
    } catch (error) {
        dispatchEvent(new ErrorEvent('error', { error, message: String(error) }));
        throw error;
    }
}
const { unpack } = /** @type {import('./load.mjs').Loaded} */ (document.currentScript);
const unpacked = (/** @type {string} */ id) => reported(() => unpack(element(id)));
/** @type {WebAssembly.Module | null} */
let module = null;

const screen = makeScreen(element('terminal'), /** @type {HTMLInputElement} */ (element('line')), element('said'), dispatch);
// The run under way, and its input. A run cut short by another is dropped:
// its input is closed, and its end not heard.
let input = new Input(() => {});
const program = {
    /** @param {number} number */
    start(number) {
        input.close();
        module ??= reported(() => new WebAssembly.Module(unpacked('program')));
        const running = new Input((reading) => dispatch({ type: 'reading', run: number, reading }));
        input = running;
        run(module, running, screen.write).then(
            ({ status, record }) => dispatch({ type: 'ended', run: number, status, record }),
            (error) => {
                dispatch({ type: 'failed', run: number, again: true });
                throw error;
            });
    },
    /** @param {string} text */
    send(text) {
        input.send(text);
        screen.echo(text);
    },
    end: () => input.end(),
};

// The page's style, which it holds packed, given before the first frame.
document.head.append(Object.assign(document.createElement('style'), { textContent: new TextDecoder().decode(unpacked('style')) }));
// The page's words, which it holds packed.
/** @type {import('../core/words.mjs').Words} */
const words = JSON.parse(new TextDecoder().decode(unpacked('words')));
// Where the page is, and whether motion is to be reduced, the core is told
// before any view is made, so that no view draws a state that knows neither.
carry = effects(document, dispatch, program);
subscriptions(document, dispatch).listen();
views = [screen.draw, controls(document, dispatch, screen.typed, words), texts(document, dispatch, words),
         worksheet(element('worksheet'), words)];
// The figure and the steps show nothing until the program has sorted, and
// the page as written shows them so: their views are made as the first
// state with a sort is drawn, so that the first prompt waits for none of
// them. The worksheet says from the start what it needs, where it is
// printed before a sort.
lesson = () => [
    beads(element('beads'), dispatch),
    build(element('beads'), dispatch, words),
    steps(element('steps'), element('source'), () => new TextDecoder().decode(unpacked('sort')), element('sort').dataset,
          dispatch, words),
];
dispatch({ type: 'open', address: location.href, languages: navigator.languages });
