// The page: the one state, which the core changes; the views, which draw it,
// each the one writer of its elements; and the effects, which wait, tick
// and focus for the core. A run starts whenever the state asks for a new
// one, and tells the core what it reads, types and ends with. A failure of
// a run or of this script closes the run; the guard says why.
import { initial, update } from '../core/update.mjs';
import { Input } from '../run/input.mjs';
import { run } from '../run/run.mjs';
import { unpacker } from '../run/unpack.mjs';
import { screen as makeScreen } from './screen.mjs';
import { controls } from './controls.mjs';
import { beads } from './beads.mjs';
import { steps } from './steps.mjs';
import { effects } from './effects.mjs';

const element = (id) => document.getElementById(id);
let state = initial;
const queue = [];
let drawing = false;
// Each action in turn, even those that a view or an effect dispatches as it
// draws: every view sees each state once, with the one before it.
function dispatch(action) {
    queue.push(action);
    if (drawing) {
        return;
    }
    drawing = true;
    try {
        while (queue.length > 0) {
            const before = state;
            state = update(state, queue.shift());
            if (state !== before) {
                for (const draw of draws) {
                    draw(state, before);
                }
            }
        }
    } finally {
        drawing = false;
    }
}
// Unpacked and compiled at once, not awaited, so that the first prompt can
// be on the page's first frame. Where it cannot be, the guard is told the
// error itself: of a page opened from disk, a browser may tell it only
// "Script error.".
let module;
let unpack;
try {
    unpack = unpacker(element('unpack').textContent);
    module = new WebAssembly.Module(unpack(element('program')));
} catch (error) {
    dispatchEvent(new ErrorEvent('error', { error, message: String(error) }));
    throw error;
}

// The input of the run under way, which the screen's keys go to.
let input = new Input([], { sent() {}, reading() {} });
const screen = makeScreen(element('terminal'), element('line'), element('said'), {
    press: (key, typed) => input.press(key, typed),
    insert: (text, before, after) => input.insert(text, before, after),
    end: (typed) => input.end(typed),
});

// A run from the start, typing the lines that the state gives. A run cut
// short by another is dropped: its input is closed, and its end not heard.
function start({ run: number, typing }) {
    input.close();
    // The lines sent in one turn, as a paste sends them, are told at once.
    let telling = false;
    input = new Input(typing, {
        sent(line, lines) {
            screen.echo(line);
            if (!telling) {
                telling = true;
                queueMicrotask(() => {
                    telling = false;
                    dispatch({ type: 'typed', run: number, lines: [...lines] });
                });
            }
        },
        reading: (reading) => dispatch({ type: 'reading', run: number, reading }),
    });
    const running = input;
    run(module, input, screen.write).then(
        ({ status, record }) => dispatch({ type: 'ended', run: number, status, record, untyped: running.untyped }),
        (error) => {
            dispatch({ type: 'failed', run: number, again: true });
            throw error;
        });
}

const draws = [
    screen.draw,
    controls(document, dispatch, screen),
    beads(element('beads'), dispatch),
    steps(element('steps'), element('source'), () => new TextDecoder().decode(unpack(element('sort'))), element('sort').dataset,
          dispatch),
    (now, before) => now.run !== before.run && start(now),
    effects(document, dispatch),
];

addEventListener('error', () => dispatch({ type: 'failed', again: false }));
const open = () => dispatch({ type: 'open', address: location.href });
addEventListener('hashchange', open);
// The example, when it is already the page's fragment, starts again too,
// where following it would make no change of fragment to start it.
element('example').addEventListener('click', (event) => {
    if (element('example').hash === location.hash) {
        event.preventDefault();
        open();
    }
});
open();
