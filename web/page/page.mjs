// The page: the one state, which the core changes; the views, which draw
// it, each the one writer of its elements; what the page hears of the
// browser, told the core as actions; and the effects, which carry out the
// core's commands, the program's runs and what a learning platform is told
// among them. A failure of a run or of this script closes the run; the
// guard says why.
import { initial } from '../core/state.mjs';
import { update } from '../core/update.mjs';
import { screen as makeScreen } from './screen.mjs';
import { controls } from './controls.mjs';
import { beads } from './beads.mjs';
import { build } from './build.mjs';
import { find } from './dom.mjs';
import { steps } from './steps.mjs';
import { effects } from './effects.mjs';
import { platform } from './platform.mjs';
import { program } from './program.mjs';
import { opened, subscriptions } from './subscriptions.mjs';
import { texts } from './texts.mjs';
import { worksheet } from './worksheet.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {import('../core/change.mjs').Command} Command
 */

// What the page holds packed, unpacked by the unpacker that the loader
// gave this script's element, at once, not awaited, so that the first
// prompt can be on the page's first frame; each when first needed. Where
// one cannot be, the guard is told the error itself: of a page opened from
// disk, a browser may tell it only "Script error.".
/** @template T @param {() => T} make */
function reported(make) {
    try {
        return make();
    } catch (error) {
        dispatchEvent(new ErrorEvent('error', { error, message: String(error) }));
        throw error;
    }
}
const { unpack, source } = /** @type {import('./load.mjs').Loaded} */ (document.currentScript);
const unpacked = (/** @type {string} */ id) => reported(() => unpack(find(document, `#${id}`)));

// The page's style, which it holds packed, given before the first frame;
// and its words.
document.head.append(Object.assign(document.createElement('style'), { textContent: new TextDecoder().decode(unpacked('style')) }));
/** @type {State} */
let state = initial(JSON.parse(new TextDecoder().decode(unpacked('words'))));
/** @type {((state: State) => void)[]} */
let views = [];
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

const screen = makeScreen(find(document, '#terminal'), find(document, '#line'), find(document, '#said'), dispatch);
// The program compiled at its first run, at once, not awaited, so that the
// first prompt can be on the page's first frame.
const compiled = () => reported(() => new WebAssembly.Module(unpacked('program')));
// Where the page is, and whether motion is to be reduced, the core is told
// before any view is made, so that no view draws a state that knows neither.
// A learning platform, where the page is a lesson in one, is asked what it
// kept of a visit before, which the first run types in place of its own.
const lms = platform(dispatch);
// The writer of a package, which the page holds packed apart from its
// script, so that the first prompt waits for none of it: run as a package
// is first made, in a script element of its own, which it leaves it on.
/** @type {import('./package.mjs').Zipped | null} */
let zipper = null;
/** @param {Extract<Command, { type: 'package' }>} command */
function zipped(command) {
    if (zipper === null) {
        /** @type {import('./package.mjs').Zipping} */
        const script = Object.assign(document.createElement('script'), { textContent: new TextDecoder().decode(unpacked('zip')) });
        document.body.append(script);
        zipper = script.zipped ?? null;
    }
    return reported(() => /** @type {import('./package.mjs').Zipped} */ (zipper)(source, command));
}
carry = effects(document, dispatch, { program: program(compiled, screen, dispatch), platform: lms, zipped });
subscriptions(document, dispatch, () => state).listen();
lms.begin();
// The lesson's views make nothing of theirs until there is a sort to draw,
// so that the first prompt waits for none of it; the worksheet says from
// the start what it needs, where it is printed before a sort.
views = [screen.draw, controls(document, dispatch), texts(document, dispatch), worksheet(find(document, '#worksheet')),
         beads(find(document, '#beads'), dispatch), build(find(document, '#beads'), dispatch),
         steps(find(document, '#steps'), find(document, '#source'), () => new TextDecoder().decode(unpacked('sort')),
               find(document, '#sort').dataset, dispatch)];
dispatch(opened());
