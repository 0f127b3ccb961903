// The page's core under Node, with no page and no clock: walks through whole
// sessions, each a table of what the learner and the effects do, in turn,
// and what the page is to show after each, on the record of the example
// session that the page's build of the program tells.
//   node page_core_test.mjs PAGE_MODULE TRANSCRIPTS
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { asking, initial, score, step, update } from '../web/core/update.mjs';
import { Input } from '../web/run/input.mjs';
import { run } from '../web/run/run.mjs';

const [file, transcripts] = process.argv.slice(2);
const example = readFileSync(`${transcripts}/example-session.in`, 'utf8');
const input = new Input(example.trimEnd().split('\n'), { sent() {}, reading() {} });
const { record } = await run(new WebAssembly.Module(readFileSync(file)), input, () => {});

// What the page shows of a state: where the learner is (a step, or the
// fall's state), what is asked, what the fall waits for, and so on.
function look(state) {
    const at = step(state);
    const question = asking(state);
    return {
        run: state.run, typing: state.typing.join(','), reading: state.reading, status: state.status,
        failed: state.failed, notice: state.notice?.[1] ?? null, shared: state.shared,
        at: at ? `${at.loop} ${at.j}` : state.record && state.fall, asked: question && `${question.kind} ${question.j}`,
        wait: state.wait && `${state.wait.for} ${state.wait.ms ?? ''}`.trim(), moving: state.moving,
        playing: state.playing, unread: state.unread, score: score(state),
        guesses: state.guesses.flatMap((guess, n) => (guess ? [`${state.questions[n].kind} ${state.questions[n].j} ${guess}`] : [])),
        focus: state.focus?.on ?? null,
    };
}

// An action by its name, with what it needs from the state it acts on: a
// run's actions are of the run under way, a wait's of the wait under way,
// unless said to be of the one before.
function act(state, how) {
    const [type, value] = [how].flat();
    const made = {
        ended: { run: state.run, status: 0, record, unread: 0 },
        'ended early': { type: 'ended', run: state.run, status: 1, record: null, unread: 0 },
        'ended before': { type: 'ended', run: state.run - 1, status: 0, record, unread: 0 },
        waited: { id: state.wait?.id },
        'waited before': { type: 'waited', id: state.wait?.id - 1 },
        typed: { run: state.run, lines: value },
        reading: { run: state.run, reading: value },
        'reading before': { type: 'reading', run: state.run - 1, reading: true },
        open: { address: `beadsort.html${value ?? ''}` },
        fall: { fall: value },
        answer: { text: value },
        speed: { ms: value },
        failed: { again: value },
    }[type];
    return { type, ...made };
}

function walk(rows, state = update(initial, act(initial, 'open'))) {
    for (const [n, [actions, wanted]] of rows.entries()) {
        for (const how of actions) {
            state = update(state, act(state, how));
        }
        const shown = look(state);
        assert.deepEqual(Object.fromEntries(Object.keys(wanted).map((key) => [key, shown[key]])), wanted,
                         `row ${n}: ${actions.join(', ')}`);
    }
    return state;
}

const times = (n, how) => Array(n).fill(how);
const sorted = [0, 1, 3, 3, 3, 7, 9, 12, 44, 50];

test('a run: typed, read, ended, sorted, and the fall played', () => walk([
    [[], { run: 1, reading: false, status: null, at: null, focus: 'line' }],
    [[['reading', true]], { reading: true }],
    [[['typed', ['7']], ['reading', false]], { reading: false }],
    // The rows as entered stay, then fall once seen, then are read once the
    // beads have landed.
    [['ended'], { status: 0, at: 'entered', wait: 'time 700', moving: 0, focus: 'ended' }],
    [['waited'], { at: 'entered', wait: 'sight' }],
    [['waited'], { at: 'fallen', wait: 'landing', moving: 1000 }],
    [['waited'], { at: 'read', wait: null, moving: 0 }],
    [['share'], { shared: 'beadsort.html#7', focus: 'share' }],
    [['replay'], { at: 'entered', wait: 'time 700' }],
    // A wait cut short by a state chosen is over; its end is not heard.
    [[['fall', 'fallen'], 'waited before'], { at: 'fallen', wait: null, moving: 1000 }],
    [['again'], { run: 2, at: null, status: null, shared: null, focus: 'line' }],
    [['ended before', 'reading before', 'waited before'], { run: 2, at: null, status: null, reading: false }],
    [['ended early'], { status: 1, at: null }],
]));

test('links: typed as the program waits, or said why not', () => walk([
    [[['open', '#12,34,5%20x']], { run: 2, typing: '12,34,5 x', notice: null }],
    [[['open', `#${'x'.repeat(5000)}`]], { run: 3, typing: '', notice: 'The link is 5000 bytes, over 4096, so nothing was typed.' }],
    [[['open', '#%E0%A4%A']], { run: 4, notice: 'The link does not read as lines, so nothing was typed.' }],
    [[['open', '#']], { run: 5, typing: '', notice: null }],
]));

test('a failure closes the run, the first one standing', () => walk([
    [[['failed', true]], { failed: { again: true }, reading: false }],
    [[['failed', false], 'ended'], { failed: { again: true }, status: null }],
    [['again'], { failed: null, run: 2 }],
]));

// The learner steps through the sort's loops both ways, plays them, and
// changes the speed.
test('stepping and playing', () => walk([
    [['ended', 'waited', 'waited'], { at: 'fallen', wait: 'landing' }],
    [['previous'], { at: 'fallen', wait: 'landing' }],
    [['next'], { at: 'drop 0', wait: null, moving: 320 }],
    [['previous'], { at: 'entered', moving: 1000 }],
    [times(50, 'next'), { at: 'drop 49' }],
    [['next'], { at: 'rows 0' }],
    [times(49, 'next'), { at: 'rows 49' }],
    [['next'], { at: 'rows 49' }],
    [['previous', 'previous'], { at: 'rows 47' }],
    [['play'], { at: 'rows 48', playing: true }],
    [['tick'], { at: 'rows 49', playing: false }],
    [['tick'], { at: 'rows 49' }],
    [['play'], { at: 'drop 0', playing: true }],
    [[['speed', 100], 'tick'], { at: 'drop 1', playing: true, moving: 80 }],
    [['play'], { at: 'drop 1', playing: false }],
    [['play', ['fall', 'read']], { at: 'read', playing: false }],
    [['start'], { at: 'entered' }],
]));

// Guessing first, asked as the steps go on, each question once: the pile of
// each rod, and the rows; a guess that does not read is asked again.
test('guessing first', () => walk([
    [['ended', 'guess'], { at: 'entered', asked: null }],
    [['next'], { at: 'drop 0', asked: 'pile 0', focus: 'guess' }],
    [['play', 'tick'], { at: 'drop 0', asked: 'pile 0', playing: false }],
    [[['answer', 'nine']], { asked: 'pile 0', unread: true }],
    [[['answer', ' 9 ']], { at: 'drop 0', asked: null, unread: false, guesses: ['pile 0 right'], focus: 'next' }],
    [['next', ['answer', '7']], { at: 'drop 1', guesses: ['pile 0 right', 'pile 1 wrong'] }],
    [['previous', 'next'], { at: 'drop 1', asked: null }],
    // Played, it stops at each question.
    [['play'], { at: 'drop 2', asked: 'pile 2', playing: false }],
    [['next'], { at: 'drop 3', asked: 'pile 3' }],
    [['guess'], { at: 'drop 3', asked: null }],
    [[...times(46, 'next'), 'guess', 'next'], { at: 'rows 0', asked: 'rows 0', score: null }],
    [[['answer', '0 1 3']], { asked: 'rows 0', unread: true }],
    [[['answer', sorted.join(', ')]], { asked: null, guesses: ['pile 0 right', 'pile 1 wrong', 'rows 0 right'],
                                         score: { piles: 2, right: 1, rows: 'right' } }],
]));
