// The page's core under Node, with no page and no clock: walks through whole
// sessions, each a table of what the learner and the effects do, in turn,
// and what the page is to show, and the effects to do, after each, on
// records of runs that the page's build of the program tells. Every state
// and action is frozen, so that a handler that changes what it is given
// fails. Each action is made by a typed builder, so that a misspelt one,
// or one given the wrong values, fails the checker.
//   node page_core_test.mjs PAGE_MODULE TRANSCRIPTS
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildShown } from '../web/core/building.mjs';
import { kept } from '../web/core/kept.mjs';
import { keyed } from '../web/core/keys.mjs';
import { figureShown } from '../web/core/lesson.mjs';
import { stepsShown } from '../web/core/steps.mjs';
import { asking, questionsOf, score } from '../web/core/questions.mjs';
import { quizShown } from '../web/core/quiz.mjs';
import { consoleShown, screenShown } from '../web/core/session.mjs';
import { language, textsShown } from '../web/core/setting.mjs';
import { worksheetShown } from '../web/core/sheet.mjs';
import { initial } from '../web/core/state.mjs';
import { BUTTONS, update } from '../web/core/update.mjs';
import { Input } from '../web/run/input.mjs';
import { run } from '../web/run/run.mjs';

/**
 * @typedef {import('../web/core/state.mjs').State} State
 * @typedef {import('../web/core/state.mjs').Action} Action
 * @typedef {import('../web/core/change.mjs').Command} Command
 * @typedef {import('../web/run/record.mjs').RunRecord} RunRecord
 * @typedef {import('../web/core/words.mjs').Words} Words
 */

const [file, transcripts] = process.argv.slice(2);
/** @type {Words} */
const words = JSON.parse(readFileSync(new URL('../web/core/words.json', import.meta.url), 'utf8'));
const module = new WebAssembly.Module(readFileSync(file));
/** @template T @param {T} value @returns {T} */
const freeze = (value) => {
    if (value !== null && typeof value === 'object' && !Object.isFrozen(value)) {
        Object.freeze(value);
        Object.values(value).forEach(freeze);
    }
    return value;
};
const opening = freeze(initial(words));
// The page's core driving a run of the program, as the page does: the lines
// typed as the program waits, or after the page's opening; what it read,
// and the state it ends in.
/** @param {Action[]} actions */
async function drive(actions) {
    let state = opening;
    const input = new Input((reading) => dispatch({ type: 'reading', run: state.run, reading }));
    /** @param {Action} action */
    function dispatch(action) {
        const next = update(state, freeze(action));
        state = freeze(next.state);
        for (const command of next.commands) {
            if (command.type === 'send') {
                input.send(command.text);
            } else if (command.type === 'end') {
                input.end();
            }
        }
    }
    dispatch({ type: 'open', address: 'beadsort.html', preferred: [] });
    const running = run(module, input, () => {});
    actions.forEach(dispatch);
    const { status, record: told } = await running;
    dispatch({ type: 'ended', run: state.run, status, record: told });
    return state;
}
/** @param {string} text @returns {Action} */
const line = (text) => ({ type: 'typed', field: 'line', text });
/** @param {string[]} lines */
const typing = (lines) => lines.flatMap((text) => [line(text), /** @type {Action} */ ({ type: 'enter' })]);
/** @param {string[]} lines */
const recordOf = async (lines) => /** @type {RunRecord} */ ((await drive(typing(lines))).record);
const record = await recordOf(readFileSync(`${transcripts}/example-session.in`, 'utf8').trimEnd().split('\n'));
// Where the sort's loops stand in their file, as the build finds it.
const listing = { first: 40, drop: 6, rows: 12 };

/** @param {Command} command */
function did(command) {
    switch (command.type) {
    case 'run':
        return `run ${command.run}`;
    case 'send':
        return `send ${command.text.replace('\n', '⏎')}`;
    case 'focus':
        return `focus ${command.on}${command.from ? ` from ${command.from}` : ''}${command.select ? ' selected' : ''}`;
    case 'reveal':
        return `reveal ${command.on}${command.smoothly ? ' smoothly' : ''}`;
    case 'wait':
        return command.wait ? `wait ${command.wait.type}` : 'stop';
    case 'address':
        return `address ${command.address}`;
    case 'copy':
    case 'fullScreen':
        return `${command.type} ${command.on}`;
    case 'end':
    case 'print':
        return command.type;
    case 'report':
        return `report${command.finish ? ' finish' : ''}`;
    case 'package':
        return `package ${command.name}`;
    }
}
// What a learning platform was told, in brief: the status, the score, each
// answer (its number, id, response, the correct one and the result), the
// time spent, how the learner left, and whether the run was kept.
/** @param {Command[]} commands */
function told(commands) {
    /** @type {Record<string, string>} */
    const set = Object.fromEntries(commands.flatMap((command) => (command.type === 'report' ? command.values : [])));
    const answers = Object.keys(set).flatMap((key) => {
        const [, n] = /^cmi\.interactions\.(\d+)\.id$/.exec(key) ?? [];
        const at = `cmi.interactions.${n}.`;
        return n === undefined ? [] : [`${n} ${set[key]} ${set[`${at}student_response`] ?? '-'}/${set[`${at}correct_responses.0.pattern`]} ` +
                                       `${set[`${at}result`]}`];
    });
    const score = set['cmi.core.score.raw'] && `${set['cmi.core.score.raw']} of ${set['cmi.core.score.min']}-${set['cmi.core.score.max']}`;
    return [set['cmi.core.lesson_status'], score, ...answers, set['cmi.core.session_time'], set['cmi.core.exit'],
            'cmi.suspend_data' in set && 'kept'].filter(Boolean).join(', ');
}

// What the page shows of a state: where the learner is (a step, or the
// fall's state), what is asked, what the fall waits for, and so on; and
// what the effects were asked to do, in order (did), and focus last.
/** @param {State} state @param {Command[]} commands @returns {Record<string, unknown>} */
function look(state, commands) {
    const figure = figureShown(state);
    const question = asking(state);
    const shown = consoleShown(state);
    const task = buildShown(state);
    const all = state.record === null ? [] : questionsOf(state.record);
    return {
        run: state.run, typing: state.typing.join(','), lines: state.lines.join(','), field: state.line,
        reading: state.reading, status: state.status,
        failed: state.failed, address: state.address, notice: shown.notice, shared: shown.shared,
        at: figure && (figure.at ?? figure.state),
        asked: question && `${question.type} ${question.j}${question.type === 'counter' ? ` ${question.k}` : ''}`,
        wait: state.wait && `${state.wait.type} ${state.wait.ms || ''}`.trim(), moving: state.moving,
        playing: state.playing, unread: state.unread, score: score(state),
        guesses: state.guesses.flatMap((guess, n) => (guess ? [`${all[n].type} ${all[n].j} ${guess.type}`] : [])),
        focus: commands.findLast((command) => command.type === 'focus')?.on ?? null,
        did: commands.map(did).join(', '),
        said: stepsShown(state, listing)?.words ?? null, guessing: state.guessing, lang: state.lang,
        offered: Object.entries(shown.buttons).filter(([, control]) => control.hidden === false).map(([name]) => name).join(' '),
        embed: shown.embed, help: state.help, building: state.building, built: state.built.join(' '),
        rod: state.rod, marked: state.wrong && [...state.wrong.rods.flatMap((mark, j) => (mark ? [`rod ${j}`] : [])),
                                                 ...state.wrong.rows.flatMap((mark, k) => (mark ? [`row ${k}`] : []))].join(', '),
        answers: task?.rods.flatMap(({ answer }, j) => (answer === null ? [] : [`${j} ${answer}`])).join(', '),
        overlaid: state.overlaid, buildScore: task?.score, quiz: quizShown(state).score, veiled: screenShown(state).veil !== null,
        told: told(commands),
    };
}

// Each action by its name, made from the state it acts on: a run's actions
// are of the run under way, a wait's of the wait under way, unless said to
// be of the one before; a line typed in a field, then sent.
const builders = /** @satisfies {Record<string, (state: State, ...values: never[]) => Action | Action[]>} */ ({
    again: () => ({ type: 'again' }), retype: () => ({ type: 'retype' }), share: () => ({ type: 'share' }),
    embed: () => ({ type: 'embed' }), print: () => ({ type: 'print' }), toLine: () => ({ type: 'toLine' }),
    next: () => ({ type: 'next' }), previous: () => ({ type: 'previous' }), last: () => ({ type: 'last' }),
    play: () => ({ type: 'play' }), start: () => ({ type: 'start' }), replay: () => ({ type: 'replay' }),
    guessFirst: () => ({ type: 'guessFirst' }), buildFirst: () => ({ type: 'buildFirst' }), check: () => ({ type: 'check' }),
    show: () => ({ type: 'show' }), lift: () => ({ type: 'lift' }), fullScreen: () => ({ type: 'fullScreen' }),
    ended: (state, /** @type {Partial<Extract<Action, { type: 'ended' }>>} */ more = {}) => ({
        type: 'ended', run: state.run, status: 0, record, ...more }),
    'ended early': (state) => ({ type: 'ended', run: state.run, status: 1, record: null }),
    'ended before': (state) => ({ type: 'ended', run: state.run - 1, status: 0, record }),
    waited: (state) => ({ type: 'waited', id: state.wait?.id ?? 0 }),
    'waited before': (state) => ({ type: 'waited', id: (state.wait?.id ?? 0) - 1 }),
    reading: (state, reading = true) => ({ type: 'reading', run: state.run, reading }),
    'reading before': (state) => ({ type: 'reading', run: state.run - 1, reading: true }),
    enter: (state, text = '') => [line(text), { type: 'enter' }],
    eof: (state, text = '') => [line(text), { type: 'eof' }],
    end: (state, text = '') => [line(text), { type: 'end' }],
    // Pasted where the caret is, in the field, between what is before and after it.
    insert: (state, /** @type {string} */ text, /** @type {[string, string]} */ [before, after] = ['', '']) => [
        line(before + after), { type: 'insert', text, from: before.length, to: before.length }],
    guess: (state, /** @type {string} */ text) => [{ type: 'typed', field: 'guess', text }, { type: 'guess' }],
    count: (state, /** @type {number} */ k, /** @type {string} */ text) => ({ type: 'typed', field: 'count', k, text }),
    open: (state, fragment = '', /** @type {string[]} */ preferred = [], lesson = '') => ({
        type: 'open', address: /^[a-z]+:/.test(fragment) ? fragment : `beadsort.html${fragment}`, preferred, lesson }),
    where: (state, /** @type {{ framed: boolean, acted: boolean }} */ { framed, acted }) => ({
        type: 'where', framed, acted, canFullScreen: true }),
    hand: (state, /** @type {boolean} */ on) => ({ type: 'hand', on }),
    resized: (state, /** @type {'line' | 'guess' | null} */ focused) => ({ type: 'resized', focused }),
    language: (state, /** @type {string} */ lang) => ({ type: 'language', lang }),
    filled: (state, /** @type {boolean} */ on) => ({ type: 'filled', on }),
    help: (state, /** @type {boolean} */ open) => ({ type: 'help', open }),
    fall: (state, /** @type {'entered' | 'fallen' | 'read'} */ fall) => ({ type: 'fall', fall }),
    speed: (state, /** @type {number} */ ms) => ({ type: 'speed', ms }),
    failed: (state, /** @type {boolean} */ again) => ({ type: 'failed', again }),
    motion: (state, /** @type {boolean} */ reduced) => ({ type: 'motion', reduced }),
    pile: (state, /** @type {number} */ j, /** @type {number} */ height) => ({ type: 'pile', j, height }),
    stroke: (state, /** @type {number} */ j, /** @type {number} */ height) => ({ type: 'stroke', j, height }),
    rod: (state, /** @type {number} */ step) => ({ type: 'rod', step }),
    raise: (state, /** @type {number} */ step) => ({ type: 'raise', step }),
    package: () => ({ type: 'package' }), refused: () => ({ type: 'refused' }),
    leave: (state, /** @type {number} */ at) => ({ type: 'leave', at }),
    // A platform found, which keeps this, where given, and nothing else.
    platform: (state, /** @type {Partial<Extract<Action, { type: 'platform' }>>} */ kept = {}) => ({
        type: 'platform', at: 1000, status: 'not attempted', raw: '', kept: '', interactions: '0', mastery: '', ...kept }),
});
/**
 * @template {unknown[]} T
 * @typedef {T extends [unknown, ...infer R] ? R : never} Rest
 */
/**
 * An action named, alone or with its values.
 * @typedef {{ [N in keyof typeof builders]: N | [N, ...Rest<Parameters<typeof builders[N]>>] }[keyof typeof builders]} How
 * @typedef {[How[], Record<string, unknown>]} Row  what is done, and what the page is then to show
 */
/**
 * An action named with its values, as a row takes it.
 * @template {keyof typeof builders} N
 * @param {N} name
 * @param {Rest<Parameters<typeof builders[N]>>} values
 * @returns {How}
 */
const doing = (name, ...values) => /** @type {How} */ (/** @type {unknown} */ ([name, ...values]));
/** @param {State} state @param {How} how @returns {Action[]} */
function act(state, how) {
    const [name, ...values] = [how].flat();
    const build = /** @type {(state: State, ...values: unknown[]) => Action | Action[]} */ (builders[/** @type {keyof typeof builders} */ (name)]);
    return [build(state, ...values)].flat().map(freeze);
}

// Each row's actions, from where the one before left, the first row's
// after the page's opening; then what the row names of the look.
/** @param {Row[]} rows @param {How[]} start */
function walk(rows, state = opening, start = /** @type {How[]} */ (['open'])) {
    for (const [n, [actions, wanted]] of rows.entries()) {
        /** @type {Command[]} */
        const commands = [];
        for (const how of n === 0 ? [...start, ...actions] : actions) {
            for (const action of act(state, how)) {
                const next = update(state, action);
                state = freeze(next.state);
                commands.push(...next.commands);
            }
        }
        const shown = look(state, commands);
        const got = Object.fromEntries(Object.keys(wanted).map((key) => {
            const want = wanted[key];
            return [key, want instanceof RegExp && want.test(String(shown[key])) ? want : shown[key]];
        }));
        assert.deepEqual(got, wanted, `row ${n}: ${actions.join(', ').slice(0, 80)}`);
        assert.ok(state.platform !== 'none' || !commands.some((command) => command.type === 'report'), 'told no platform');
    }
    return state;
}

/** @param {number} n @param {How} how @returns {How[]} */
const times = (n, how) => Array(n).fill(how);

test('a run: typed, read, ended, sorted, and the fall played', () => void walk([
    [[], { run: 1, reading: false, status: null, at: null, focus: 'line', address: 'beadsort.html' }],
    [[['reading', true]], { reading: true }],
    [[['enter', '7'], ['reading', false]], { reading: false, lines: '7', address: 'beadsort.html#7',
                                            did: 'send 7⏎, address beadsort.html#7' }],
    // The rows as entered stay, then fall once seen, then are read once the
    // beads have landed.
    [['ended'], { status: 0, at: 'entered', wait: 'pause 700', moving: 0, focus: 'ended' }],
    [['waited'], { at: 'entered', wait: 'sight' }],
    [['waited'], { at: 'fallen', wait: 'landing', moving: 1000 }],
    [['waited'], { at: 'read', wait: null, moving: 0 }],
    [['share'], { shared: 'beadsort.html#en:7', focus: 'share' }],
    [['replay'], { at: 'entered', wait: 'pause 700' }],
    [['waited before'], { at: 'entered', wait: 'pause 700' }],
    // A wait cut short by a state chosen is over; its end is not heard.
    [[['fall', 'fallen'], 'waited before'], { at: 'fallen', wait: null, moving: 1000 }],
    [['again'], { run: 2, at: null, status: null, shared: null, focus: 'line', address: 'beadsort.html' }],
    [['ended before', 'reading before', 'waited before'], { run: 2, at: null, status: null, reading: false }],
    [['ended early'], { status: 1, at: null }],
]));

// A link types its lines, once, as the program waits for them, and says
// how many it did not type; the address holds the session's lines as they
// are typed, so that a reload, or Back, types them again, until they pass
// what a link may hold. Run again starts afresh; Again with these lines
// types them again.
const long = 'x'.repeat(5000);
test('links, the address and the session kept', () => void walk([
    [[['open', '#1,2,3,4,5,6,7,8,9,10,11,12']], { run: 2, typing: '1,2,3,4,5,6,7,8,9,10,11,12', notice: null }],
    // The address follows once the lines to type are typed, or the program
    // ends before them, as a paste's are too.
    [times(10, 'reading'), { lines: '1,2,3,4,5,6,7,8,9,10', typing: '11,12', reading: false,
                             address: 'beadsort.html#1,2,3,4,5,6,7,8,9,10,11,12', did: /^send 1⏎, send 2⏎.*send 10⏎$/ }],
    [['ended'], { address: 'beadsort.html#1,2,3,4,5,6,7,8,9,10', did: /^address beadsort.html#1,2,3,4,5,6,7,8,9,10, focus ended/,
                  typing: '', notice: '2 values were not used: the program had already ended.' }],
    [['again'], { run: 3, typing: '', notice: null, address: 'beadsort.html' }],
    [[['enter', '7'], ['enter', '3 5'], ['eof', '51'], 'eof', ['enter', '9'], 'ended early'],
     { lines: '7,3 5,51', address: 'beadsort.html#7,3%205,51', status: 1 }],
    [['retype'], { run: 4, typing: '7,3 5,51', status: null, address: 'beadsort.html#7,3%205,51', focus: 'line' }],
    [[...times(3, 'reading'), ['enter', long], 'share'], { address: 'beadsort.html#7,3%205,51', shared: null,
                                                          notice: /^The session takes 5011 bytes, over a link's 4096/ }],
    [[['insert', '1 2\n3\n'], 'ended'], { notice: '2 lines were not typed: the program had already ended.' }],
    [[['open', '#12,34,5%20x']], { run: 5, typing: '12,34,5 x', notice: null, address: 'beadsort.html#12,34,5%20x' }],
    [[['open', '#51,7%203,x%2Cy,,50']], { typing: '51,7 3,x,y,,50' }],
    [[['open', `#${'x'.repeat(5000)}`]], { typing: '', notice: 'The link is 5000 bytes, over 4096, so nothing was typed.' }],
    [[['open', '#%E0%A4%A']], { typing: '', notice: 'The link does not read as lines, so nothing was typed.' }],
    [[['open', '#']], { typing: '', notice: null }],
    // A link names the modes that it opens in, after its language.
    [[['open', '#en:guess:build:5'], 'reading', 'share'], { typing: '', guessing: true, building: true, shared: 'beadsort.html#en:guess:build:5',
                                                            address: 'beadsort.html#en:guess:build:5' }],
]));

// The page's language: the browser's, Greek where Greek comes before
// English among its languages, English otherwise; or the one a link names,
// or the learner chooses, which the address then keeps with the session,
// and the link gives always. Each row of words has a text, or none, in
// each language.
/** @type {[string[], string][]} */
const preferred = [[['el-GR', 'en'], 'el'], [['en-US', 'el'], 'en'], [['fr', 'EL'], 'el'], [['fr'], 'en'], [[], 'en']];
test('the language', () => {
    assert.deepEqual(preferred.map(([languages]) => language(languages, words.lang)), preferred.map(([, wanted]) => wanted));
    assert.deepEqual(Object.entries(words).filter(([, row]) => row.length !== words.lang.length ||
                                                  row.every((text) => text === null)).map(([key]) => key), []);
    // A row written twice would stand once, the other lost.
    const table = readFileSync(new URL('../web/core/words.json', import.meta.url), 'utf8');
    assert.equal(table.match(/^ {2}"/gm)?.length, Object.keys(words).length, 'a row of words written twice');
    walk([
        [[], { lang: 'el', address: 'beadsort.html' }],
        [[['enter', '7']], { address: 'beadsort.html#7' }],
        [[['language', 'en']], { lang: 'en', address: 'beadsort.html#en:7', did: 'address beadsort.html#en:7' }],
        [[['enter', '3'], ['open', '#en:7,3', ['el']]], { lang: 'en', run: 2, typing: '7,3' }],
        [['reading', 'reading', 'share'], { shared: 'beadsort.html#en:7,3' }],
        [[['language', 'el']], { shared: 'beadsort.html#el:7,3', address: 'beadsort.html#el:7,3' }],
        [[['open', '#el:5']], { lang: 'el', typing: '5', said: null }],
        [[['open', '#5'], 'again'], { lang: 'el', address: 'beadsort.html#el:', notice: null }],
    ], opening, [['open', '', ['el-GR', 'en']]]);
    walk([[[['open', '#12']], { lang: 'en' }], [['share'], { shared: 'beadsort.html#en:' }]]);
    // A third column is a third language: a browser that speaks it opens in
    // it, a link names it, the switch offers it.
    const third = /** @type {Words} */ (Object.fromEntries(Object.entries(words).map(([key, row]) => [key,
        [...row, key === 'lang' ? 'fr' : key === 'named' ? 'Français' : row[1]]])));
    const french = walk([[[['open', '#fr:7']], { lang: 'fr', typing: '7' }]], initial(third), [['open', '', ['fr-FR']]]);
    assert.deepEqual([language(['fr-FR'], third.lang), textsShown(french).languages.map(({ lang }) => lang)], ['fr', ['el', 'en', 'fr']]);
    // Every row and button that the page's template names is known.
    const template = readFileSync(new URL('../web/page/beadsort.html', import.meta.url), 'utf8');
    /** @param {string} attribute */
    const named = (attribute) => [...template.matchAll(new RegExp(`data-${attribute}="([^"]+)"`, 'g'))].map((found) => found[1]);
    assert.deepEqual([[...named('text'), ...named('label')].filter((key) => !(key in words)), [...new Set(named('action'))].sort()],
                     [[], Object.keys(BUTTONS).sort()]);
});

// The keys, by what they are pressed on: the lesson's, as a presenter's
// remote sends them, anywhere on the page while it is full screen; those of
// the fields, Ctrl+D by the key where D is on any layout, and none while an
// input method composes; and those of the rods to build on, the remote's
// left to the browser while the fall is built, since the steps stand still.
/** @param {string} key @param {string} code @param {Partial<KeyboardEvent>} more */
const ctrl = (key, code, more = {}) => ({ key, code, ctrlKey: true, ...more });
/** @type {[string | Partial<KeyboardEvent>, string, string | null][]} */
const keys = [
    ['ArrowRight', 'lesson', 'next'], ['PageDown', 'lesson', 'next'], ['ArrowLeft', 'lesson', 'previous'],
    ['PageUp', 'lesson', 'previous'], ['Home', 'lesson', 'start'], [' ', 'lesson', 'play'], ['Enter', 'lesson', null],
    ['End', 'lesson', 'last'], [' ', 'button', null], ['PageDown', 'button', 'next'], ['PageDown', 'guess', 'next'],
    ['ArrowRight', 'guess', null], [' ', 'guess', null], ['PageUp', 'list', 'previous'], ['Home', 'list', null],
    ['PageDown', 'page', null], [ctrl('ArrowRight', ''), 'lesson', null],
    ['PageDown', 'page full', 'next'], [' ', 'page full', 'play'], ['ArrowLeft', 'guess full', null],
    ['Enter', 'line', 'enter'], [ctrl('d', 'KeyD'), 'line', 'eof'], [ctrl('δ', 'KeyD'), 'line', 'eof'],
    [ctrl('В', 'KeyD', { shiftKey: true }), 'line', 'eof'], [ctrl('d', 'KeyH'), 'line', 'eof'], [ctrl('e', 'KeyD'), 'line', null],
    [ctrl('d', 'KeyD', { altKey: true }), 'line', null], [{ key: 'Enter', isComposing: true }, 'line', null],
    [{ key: 'Enter', keyCode: 229 }, 'line', null], ['Enter', 'guess', 'guess'], [{ key: 'Enter', keyCode: 229 }, 'guess', null],
    ['ArrowUp', 'rod building', 'raise'], ['End', 'rod building', 'rod'], ['PageDown', 'rod building', null],
    ['PageDown', 'count building', null], ['ArrowRight', 'lesson building', null],
];
test('the keys', () => {
    const pressed = keys.map(([key, where]) => {
        const [on, mode] = where.split(' ');
        const state = { ...opening, fullScreen: mode === 'full', building: mode === 'building' };
        const event = { key: '', code: '', keyCode: 0, ctrlKey: false, altKey: false, metaKey: false, isComposing: false,
                        ...typeof key === 'string' ? { key } : key };
        return keyed(event, /** @type {import('../web/core/keys.mjs').Pressed} */ (on), state)?.type ?? null;
    });
    assert.deepEqual(pressed, keys.map(([, , wanted]) => wanted));
});

// What is typed, as actions: Enter, Ctrl+D, the End button, and lines
// pasted or dropped around the caret, typed one each time the program
// waits, after a link's lines that wait to be typed, and before a line
// entered behind them. What the program ends before, and what a paste
// left in the field, are said, as values where each line holds one.
test('typing', async () => {
    walk([
        [[['insert', 'x']], { typing: '', did: 'run 1, focus line' }],
        [[['insert', '1\r\n2\r3\n4', ['a', 'c']], ['enter', 'E']], { typing: 'a1,2,3,E', field: '', did: 'focus line' }],
        [times(4, 'reading'), { lines: 'a1,2,3,E', did: 'send a1⏎, send 2⏎, send 3⏎, send E⏎, address beadsort.html#a1,2,3,E' }],
        [[['insert', '5\n'], 'reading', ['insert', '6\n7'], 'ended'],
         { lines: 'a1,2,3,E,5', field: '', notice: '2 values were not used: the program had already ended.' }],
        [[['open', '#7'], ['insert', '1\n2 3\n', ['', '4']], 'reading', 'reading', 'ended'],
         { lines: '7,1', field: '', notice: '2 lines were not typed: the program had already ended.' }],
        [['again', ['eof', '5'], ['end', '6'], ['enter', '7']], { lines: '5,6', did: /send 5, address beadsort.html#5, send 6, address beadsort.html#5,6, end$/ }],
        [['again', 'eof', ['eof', '5']], { lines: '', did: /, end$/ }],
    ]);
    // Twelve values pasted, with no last line break, or with 51 among them:
    // the program reads ten, the rest said, the field left empty.
    const twelve = ['7', '3', '50', '0', '12', '3', '9', '1', '44', '3', '5', '6'];
    for (const [pasted, read, said] of /** @type {const} */ ([[twelve, 10, '2 values were not used'], [['51', ...twelve], 11, '2 values']])) {
        const state = await drive([{ type: 'insert', text: pasted.join('\n'), from: 0, to: 0 }]);
        assert.deepEqual([state.lines.length, state.line, consoleShown(state).notice?.startsWith(said)], [read, '', true]);
    }
});

// For a class: the lesson full screen; the code of a frame for a course page, of a page on a
// site, not of one opened from disk; in a frame, the help behind its
// control; and the worksheet, with the questions that guessing asks and
// the rows, each answer what the program told, the rods to draw on empty,
// and before a sort the words that say what it needs.
test('for a class', () => {
    const state = walk([
        [['fullScreen'], { did: /fullScreen true, focus lesson$/ }],
        [[['filled', true], 'fullScreen', ['filled', false]], { did: 'reveal source, fullScreen false, reveal lesson' }],
        [['embed'], { embed: null, notice: /^This page was opened from disk.* to get the embed code\.$/ }],
        [['share'], { shared: null, notice: /^This page was opened from disk.* to get the link\.$/ }],
        [[['open', 'https://school.example/beadsort.html#7,3'], 'reading', 'embed'], { did: /focus embed, reveal embed, copy embed$/,
            embed: '<iframe src="https://school.example/beadsort.html#en:7" title="beadsort: the bead sort, step by step" ' +
                   'width="900" height="650" style="width:100%;max-width:900px" loading="lazy" allow="fullscreen"></iframe>' }],
        [[['language', 'el']], { embed: /^<iframe src="https:\/\/school.example\/beadsort.html#el:7" title="beadsort: η/ }],
        [[['language', 'en'], ['where', { framed: true, acted: false }]], { help: false }],
        [[['help', true], ['where', { framed: true, acted: true }]], { help: true }],
        // In a frame, the teacher's controls are not the learner's.
        [['print', 'ended', 'print'], { did: /focus ended.*print$/, offered: 'again retype share' }],
    ], opening, [['open', 'file:///beadsort.html', ['en']]]);
    // Each drawing's beads, and rod 50's rows: the rods to draw on empty.
    const sheet = worksheetShown(state);
    assert.ok(sheet.needs === null && worksheetShown(opening).needs?.startsWith('The worksheet needs the ten'));
    assert.deepEqual([sheet.values, sheet.questions.map((question) => question.answer).join(' '), sheet.questions[7].text,
                      sheet.read.map((row) => `${row.text} ${row.answer}`).join(' '),
                      [sheet.entered, sheet.fall, sheet.fallen].map(({ beads }) =>
                          `${beads.length} ${beads.filter(({ j }) => j === 49).map(({ row }) => row)}`)],
                     ['The ten values: 7, 3, 50, 0, 12, 3, 9, 1, 44, 3', '9 8 5 4 3 2 1 2 10 45',
                      'Row 3 from the top, after the fall: how many beads does it hold on rods 1 and 2?',
                      'Row 1: 0 Row 2: 1 Row 3: 3 Row 4: 3 Row 5: 3 Row 6: 7 Row 7: 9 Row 8: 12 Row 9: 44 Row 10: 50',
                      ['132 2', '0 ', '132 9']]);
});

// A failure closes the run, the first one standing; running again is
// offered only where the page can run again, not after its script failed.
test('a failure closes the run, the first one standing', () => void walk([
    [[['failed', true]], { failed: { again: true }, reading: false, offered: 'again retype', did: /focus failure, reveal failure$/ }],
    [[['failed', false], 'ended'], { failed: { again: true }, status: null }],
    [['again'], { failed: null, run: 2, offered: '' }],
    [['ended'], { offered: 'again retype share embed package print' }],
    [[['failed', false]], { failed: { again: false }, offered: 'share embed package print' }],
]));

// Where the page is. In a frame, until the learner acts there, the page
// takes no focus and scrolls nothing; a click to type is acting there.
// While the learner moves the page by hand, the page does not move it, but
// for the source's own box. The field typed in stays in view as the screen
// resizes. With reduced motion, the rows are read at once, and no bead
// moves.
test('in a frame, by hand, and with reduced motion', () => {
    walk([
        [[], { did: 'run 1' }],
        [['ended', 'waited', 'waited', 'waited'], { at: 'read', did: 'wait pause, wait sight, wait landing' }],
        [['toLine'], { did: 'focus line' }],
        [['replay', 'waited'], { did: 'wait pause, wait sight, reveal lesson smoothly' }],
        [[['where', { framed: true, acted: false }], 'again'], { did: 'stop, run 2' }],
    ], opening, [['where', { framed: true, acted: false }], 'open']);
    walk([
        [[['hand', true], 'ended', 'waited'], { did: /focus ended, wait pause, wait sight$/ }],
        [['waited', 'waited', 'next'], { at: 'drop 0', did: 'wait landing, reveal source' }],
        [[['hand', false], ['resized', 'guess'], ['resized', null]], { did: 'reveal guess' }],
    ]);
    walk([
        [['ended'], { at: 'read', wait: null, moving: 0, did: /focus ended, reveal ended, reveal lesson$/ }],
        [['next', 'replay'], { at: 'read', moving: 0, did: 'reveal source, reveal lesson' }],
    ], opening, [['motion', true], 'open']);
});

// At every step of the example, the values beside the source and the rows'
// counts in the figure are what the bead sort gives, worked out here from
// the ten values alone: on rod j, the pile is how many values pass j; once
// rod j is read, row k counts the rods up to j whose pile reaches it.
test('every step, as the sort has it', () => {
    /** @param {number} j */
    const pile = (j) => record.entered.filter((value) => value > j).length;
    const thresholds = Array.from({ length: 10 }, (_, k) => 10 - k);
    let state = walk([[['ended', ['fall', 'read']], {}]]);
    for (let n = 0; n < 100; n += 1) {
        state = freeze(update(state, freeze({ type: 'next' })).state);
        const j = n % 50;
        const counters = thresholds.map((reach) => Array.from({ length: j + 1 }, (_, rod) => rod).filter((rod) => pile(rod) >= reach).length);
        const wanted = n < 50 ? { values: [['j', [j]], ['pile', [pile(j)]]], counts: null } : {
            values: [['j', [j]], ['pile', [pile(j)]], ['threshold', thresholds],
                     ['counter', counters, thresholds.map((reach) => pile(j) >= reach)]],
            counts: counters.map(String) };
        assert.deepEqual({ values: stepsShown(state, listing)?.values, counts: figureShown(state)?.counts }, wanted, `step ${n}`);
    }
});

// Whatever takes away the field for a guess while it may hold the focus
// names where the focus goes: to the control that acted, or the lesson.
/** @type {[How[], string][]} */
const handed = [[['next'], 'next'], [[['guess', '8']], 'next'], [['previous'], 'previous'], [['start'], 'start'],
                [[['fall', 'read']], 'lesson'], [['replay'], 'lesson'], [['guessFirst'], 'lesson'], [['again'], 'line'],
                [[['failed', true]], 'failure']];
test('the focus, handed on', () => {
    for (const [actions, focus] of handed) {
        walk([[['ended', 'guessFirst', 'next', ['guess', '9'], 'next', ...actions], { focus }]]);
    }
});

// The fall built by hand, on the example. Turned on once the fall has
// played, the beads stand as entered at once, the rods empty, the focus on
// the first, the step kept; the address keeps the mode. Show stands only
// after a check, and a check of nothing checks nothing. A pile set twice,
// an empty one, one too high; a stroke begun on a pile's top bead takes it
// off only where it ends there; a stroke that passes rods at a bound; the
// keys. A check marks each pile against the program's and each row against
// the learner's own drawing, and says which of the drawing's rows are not
// the program's; a check after Show says so, and a rod wrong twice shows
// the program's pile. Rods 1 to 12 one too high, their rows counted, are
// marked alone; once all is right, the program's fall is shown over the
// drawing. The score counts the first check. The steps stand still
// meanwhile, and come back where they were.
/** @param {number} n */
const zeros = (n) => Array(n).fill(0).join(' ');
/** @param {number} n */
const rodsTo = (n) => Array.from({ length: n }, (_, j) => `rod ${j}`).join(', ');
test('the fall built by hand', () => void walk([
    [['ended', 'waited', 'waited', 'waited', 'next', ['pile', 3, 4], 'check', 'buildFirst'],
     { building: true, at: 'entered', moving: 0, focus: 'rod', built: zeros(50), marked: null, buildScore: null,
       address: 'beadsort.html#build:' }],
    [['show', 'check'], { overlaid: false, marked: null, buildScore: 'Set a pile or type a row\'s count first: nothing was checked.' }],
    [[['pile', 3, 4], ['pile', 3, 6], ['pile', 2, 12]], { built: `0 0 10 6 ${zeros(46)}`, rod: 2 }],
    [[['stroke', 2, 10], 'lift', ['stroke', 3, 6], ['stroke', 4, 6], 'lift'], { built: `0 0 9 6 6 ${zeros(45)}` }],
    [[['stroke', 0, 9], ['stroke', 4, 5], 'lift', ['stroke', 6, 5], ['stroke', 5, 5], 'lift'], { built: `9 8 7 6 5 5 5 ${zeros(43)}` }],
    [[['rod', 1], ['raise', 1], ['raise', 1], ['rod', -Infinity], ['raise', -1], ['rod', Infinity]], { built: `8 8 7 6 5 5 7 ${zeros(43)}`, rod: 49,
                                                                                                     focus: 'rod' }],
    [['next', 'play', 'start'], { at: 'entered', did: '' }],
    [[['count', 0, '0'], ['count', 1, ' 1'], ['count', 2, '3 '], 'check'],
     { marked: `rod 0, rod 2, rod 3, ${rodsTo(50).slice(rodsTo(6).length + 2)}, row 1, row 2, row 3, row 4, row 5, row 6, row 7, row 8, row 9`,
       overlaid: false, buildScore: 'Correct at the first check: 3 of 50 rods and 1 of 10 rows. Marked as wrong: 47 of 50 rods and 9 of 10 rows. ' +
           'Rows 2, 3, 4, 5, 7, 8, 9, and 10 of your drawing hold other counts than the program\'s rows, since some of your piles differ.' }],
    [[['pile', 2, 8], 'show'], { overlaid: true, buildScore: /and 9 of 10 rows\. Rows 2, 3/ }],
    [['check'], { marked: /^rod 0, rod 3, rod 6, .*, row 1, row 3, row 4,/, answers: [0, 3, 6, ...Array.from({ length: 43 }, (_, n) => n + 7)]
        .map((j) => `${j} ${record.piles[j]}`).join(', '), buildScore: /rows\. This check came after the program's fall was shown\. Marked/ }],
    [[...record.piles.map((pile, j) => doing('pile', j, j < 12 ? pile + 1 : pile)),
      ...[1, 3, 3, 3, 7, 9, 12, 12, 44, 50].map((count, k) => doing('count', k, String(count))), 'check'],
     { marked: rodsTo(12), buildScore: /Marked as wrong: 12 of 50 rods and 0 of 10 rows\. Rows 1, 2, 5, 6, and 7 of your drawing/ }],
    [[...record.piles.map((pile, j) => doing('pile', j, pile)), ...record.sorted.map((count, k) => doing('count', k, String(count))), 'check'],
     { marked: '', overlaid: true, buildScore: /^Correct at the first check: 3 of 50 rods and 1 of 10 rows\. .* All right/ }],
    [['show'], { overlaid: false }],
    [['buildFirst'], { building: false, focus: 'build', at: 'drop 0', moving: 1000 }],
    [['next'], { at: 'drop 1' }],
]));

// Turning a mode on or off keeps the step and the question asked. Built
// first, from a teacher's link, the rows as entered stay, to build on, and
// the program's report is veiled: no fall and no step until the learner
// leaves the task, which plays the fall never seen.
test('modes keep the place; built first', () => {
    walk([
        [['ended', 'guessFirst', ['guess', '9'], 'next'], { at: 'drop 1', asked: 'pile 1' }],
        [['buildFirst'], { building: true, at: 'entered', focus: 'rod' }],
        [['buildFirst'], { building: false, at: 'drop 1', asked: 'pile 1', focus: 'guess' }],
    ]);
    walk([
        [['ended'], { building: true, at: 'entered', wait: 'pause 700', focus: 'ended', address: 'beadsort.html#build:', veiled: true }],
        [['waited'], { at: 'entered', wait: null, did: 'reveal lesson smoothly, focus rod' }],
        [['next', ['fall', 'read'], 'replay', 'play'], { at: 'entered', did: '' }],
        [['guessFirst'], { guessing: true, asked: null, address: 'beadsort.html#guess:build:' }],
        [['buildFirst', 'waited', 'waited', 'waited'], { building: false, at: 'drop 0', asked: 'pile 0', veiled: false }],
    ], opening, [['open', '#build:']]);
});

// The learner steps through the sort's loops both ways, plays them, and
// changes the speed.
test('stepping and playing', () => void walk([
    [['ended', 'waited', 'waited'], { at: 'fallen', wait: 'landing' }],
    [['previous'], { at: 'fallen', wait: 'landing' }],
    // Stepping scrolls only the source's own box, never the window.
    // From the fallen beads, and back, no bead flies up: they are put
    // where they are drawn at once.
    [['next'], { at: 'drop 0', wait: null, moving: 0, did: 'stop, reveal source' }],
    [['previous'], { at: 'entered', moving: 0 }],
    [['next'], { at: 'drop 0', moving: 320 }],
    [times(49, 'next'), { at: 'drop 49' }],
    [['next'], { at: 'rows 0' }],
    [times(49, 'next'), { at: 'rows 49' }],
    [['next'], { at: 'rows 49' }],
    [['previous', 'previous'], { at: 'rows 47' }],
    [['play'], { at: 'rows 48', playing: true, wait: 'tick 400' }],
    [['waited'], { at: 'rows 49', playing: false, wait: null }],
    [['waited'], { at: 'rows 49' }],
    [['play'], { at: 'drop 0', playing: true }],
    [[['speed', 100], 'waited before', 'waited'], { at: 'drop 1', playing: true, moving: 80, wait: 'tick 100' }],
    [['play'], { at: 'drop 1', playing: false }],
    [['play', ['fall', 'read']], { at: 'read', playing: false }],
    [['last', 'last'], { at: 'rows 49' }],
    [['start'], { at: 'entered' }],
]));

// What guessing first asks of a run: the first rod and each where the pile
// changes, then a few rows' counts. Of any run, with many corners or none:
// a dozen at most, in the order the steps come, each answer what the
// program told at that step; and, asked in a quiz, none shown by the
// figure: the asked rod not yet fallen, or not yet read into the rows, its
// pile or its row's count a question mark.
/** @type {[number[], string?][]} */
const asked = [
    [[7, 3, 50, 0, 12, 3, 9, 1, 44, 3], 'pile 0 9, pile 1 8, pile 3 5, pile 7 4, pile 9 3, pile 12 2, pile 44 1, ' +
                                        'counter 1 2 2, counter 9 7 10, counter 44 9 45'],
    [[1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 'pile 0 10, pile 1 9, pile 2 8, pile 3 7, pile 4 6, pile 5 5, pile 6 4, ' +
                                      'pile 7 3, pile 8 2, pile 9 1, pile 10 0'],
    [[50, 46, 42, 38, 34, 30, 26, 22, 18, 14]],
    [[49, 1, 48, 2, 47, 3, 46, 4, 45, 5]],
    [[0, 50, 0, 50, 0, 50, 0, 50, 0, 50]],
    [Array(10).fill(17), 'pile 0 10, pile 17 0, counter 0 0 1'],
    [Array(10).fill(0), 'pile 0 0'],
    [Array(10).fill(50), 'pile 0 10, counter 0 0 1'],
];
for (const [values, wanted] of asked) {
    test(`asked of ${values.join(' ')}`, async () => {
        const told = await recordOf(values.map(String));
        const all = questionsOf(told);
        assert.ok(wanted === undefined || all.map((question) => [question.type, question.j, ...question.type === 'counter' ?
            [question.k] : [], question.answer].join(' ')).join(', ') === wanted, 'the questions');
        assert.ok(all.length <= 12 && all.every((question, n) => n === 0 || question.at > all[n - 1].at), 'a dozen, in order');
        for (const question of all) {
            const at = told.steps[question.at];
            assert.deepEqual([at.type, at.j, question.answer],
                             question.type === 'pile' ? ['drop', question.j, at.pile] :
                                 ['rows', question.j, /** @type {import('../web/run/record.mjs').RowsTurn} */ (at.turns[question.k]).counter],
                             'an answer the program told');
        }
        // A quiz, with reduced motion, each question answered wrong.
        let state = walk([[[['motion', true], 'guessFirst', ['ended', { record: told }]], {}]]);
        const met = [];
        for (let question = asking(state); question !== null; question = asking(state)) {
            const shown = figureShown(state);
            assert.deepEqual([shown?.state, question.type === 'pile' ? [shown?.fallen, shown?.current?.pile] :
                [shown?.faint, shown?.counts?.[question.k]]], ['steps', [question.j, '?']], `asked ${question.type} ${question.j}`);
            met.push(question);
            state = walk([[[['guess', '999']], {}]], state, []);
            while (state.asked === null && state.at !== told.steps.length - 1) {
                state = walk([[['next'], {}]], state, []);
            }
        }
        assert.deepEqual([met, score(state)], [all, { right: 0, wrong: all.length, skipped: 0 }]);
        // Built by hand: each pile and row as the program told them is all
        // right, and shows the program's fall; left empty, the top row
        // counted, the drawing is wrong on each rod that has a pile, and
        // each row, untyped, but the one counted.
        /** @type {How[]} */
        const building = [['motion', true], ['ended', { record: told }], 'buildFirst'];
        walk([[[...building, ...told.piles.map((height, j) => doing('pile', j, height)),
                ...told.sorted.map((count, k) => doing('count', k, String(count))), 'check'], { marked: '', overlaid: true }]]);
        walk([[[...building, ['count', 0, '0'], 'check'], { overlaid: false, marked: [...told.piles.flatMap((pile, j) => (pile > 0 ? [`rod ${j}`] : [])),
                                                                                        ...told.sorted.slice(1).map((_, k) => `row ${k + 1}`)].join(', ') }]]);
    });
}

// Guessing first, on the example, is a quiz: turned on, every question is
// open and the first asked at once, wherever the learner stands; then each
// as the steps reach it, once. A guess that does not read is asked again,
// Next passes a question by and shows its answer, and the score counts
// every question once each is met. To the start keeps the answers, and a
// step says its question and how it went. Turned off and on, a new quiz;
// it stays on for a new run, whose first question is asked once its rows
// are read.
test('guessing first', () => void walk([
    [['ended', 'guessFirst'], { at: 'drop 0', asked: 'pile 0', focus: 'guess', wait: null,
                           did: /wait pause, address beadsort.html#guess:, stop, focus guess$/ }],
    [['play', 'waited'], { at: 'drop 0', asked: 'pile 0', playing: false, focus: 'guess' }],
    [[['guess', 'nine'], ['guess', '9 beads'], ['guess', '-9']], { asked: 'pile 0', unread: true, did: /focus guess selected$/,
                                                                    said: 'Type a whole number, 0 or more. Rod 1 (j = 0): how many beads will it hold after ' +
                                                                        'the fall?' }],
    [[['guess', ' 9 ']], { at: 'drop 0', asked: null, unread: false, guesses: ['pile 0 right'], focus: 'next',
                           said: 'Rod 1 (j = 0): 9 values reach it, so it will hold 9 beads. How many beads will it hold after the fall? ' +
                                 'You said 9: right.' }],
    [['next', ['guess', '7']], { at: 'drop 1', guesses: ['pile 0 right', 'pile 1 wrong'] }],
    [['previous', 'next'], { at: 'drop 1', asked: null }],
    [['next', 'next'], { at: 'drop 3', asked: 'pile 3' }],
    [['next'], { at: 'drop 3', asked: null, guesses: ['pile 0 right', 'pile 1 wrong', 'pile 3 skipped'],
                 said: /it will hold 5 beads\. How many beads will it hold after the fall\? Skipped\.$/ }],
    [['start', 'next', 'next'], { at: 'drop 1', asked: null, said: /hold 8 beads\. How many beads will it hold after the fall\? You said 7: wrong\.$/ }],
    // Played, it stops at the next question not met.
    [['play', 'waited', 'waited', 'waited', 'waited', 'waited'], { at: 'drop 7', asked: 'pile 7', playing: false }],
    // Turned off and on at a step, the learner keeps it, and the quiz asks
    // of the steps after it, as it says; from the start, of every step.
    [['guessFirst'], { at: 'drop 7', asked: null, guesses: [], score: null, said: 'Rod 8 (j = 7): 4 values reach it, so it will hold 4 beads.' }],
    [['guessFirst'], { at: 'drop 7', asked: null, quiz: 'The questions start after this step: 6 are left.' }],
    [['next', 'next'], { at: 'drop 9', asked: 'pile 9' }],
    [['guessFirst', 'start', 'guessFirst'], { at: 'drop 0', asked: 'pile 0', guesses: [], quiz: null }],
    // Going back asks nothing, not even a question not yet met.
    [[['guess', '9'], 'next', 'previous'], { at: 'drop 0', asked: null, guesses: ['pile 0 right'] }],
    [['next', ['guess', '8'], 'next', 'next', ['guess', '5'], ...times(4, 'next'), ['guess', '4'], 'next', 'next', ['guess', '3'],
      'next', 'next', 'next', ['guess', '2'], ...times(32, 'next'), ['guess', '1'], ...times(7, 'next')],
     { at: 'rows 1', asked: 'counter 1 2', said: 'Rod 2 (j = 1): once this rod is read, how many beads does row 3 from the top hold on rods 1 and 2?' }],
    [[['guess', '3'], ...times(8, 'next'), 'next', ...times(35, 'next')], { at: 'rows 44', asked: 'counter 44 9', score: null }],
    // The last met, every question is counted.
    [[['guess', '45']], { asked: null, score: { right: 8, wrong: 1, skipped: 1 } }],
    [['previous', 'previous'], { at: 'rows 42', asked: null, score: { right: 8, wrong: 1, skipped: 1 } }],
    // A new run keeps guessing first on, and asks once its rows are read;
    // so do a run of the same lines again, and a link.
    [['again'], { run: 2, at: null, guessing: true, guesses: [], score: null }],
    [['ended', 'waited', 'waited'], { at: 'fallen', asked: null }],
    [['waited'], { at: 'drop 0', asked: 'pile 0', focus: 'guess', wait: null }],
    [['retype', 'ended', 'waited', 'waited', 'waited'], { run: 3, at: 'drop 0', asked: 'pile 0' }],
    [[['open', '#7,3'], ['motion', true], 'ended'], { run: 4, at: 'drop 0', asked: 'pile 0', focus: 'guess', wait: null }],
]));
// Each question answered right, in turn, scores them all.
test('guessing all right', () => {
    const all = questionsOf(record);
    /** @param {import('../web/core/questions.mjs').Question} question */
    const at = ({ type, j }) => (type === 'pile' ? j : 50 + j);
    walk([[['ended', 'guessFirst', ...all.flatMap((question, n) => [...times(n && at(question) - at(all[n - 1]), 'next'),
                                                                  doing('guess', String(question.answer))])],
           { at: 'rows 44', asked: null, score: { right: 10, wrong: 0, skipped: 0 } }]]);
});

// A learning platform is told the status at once, then each answer as it
// comes and the run kept, the score and the status once the quiz or the
// building is done, and the time spent as the page is left; the run kept
// comes back on the next visit, its answers not told again. A refusal is
// said once. The package opens at the session's lesson.
test('a learning platform', () => {
    const quiz = walk([
        [[], { told: 'incomplete' }],
        [['ended', 'waited', 'waited', 'waited'], { told: 'kept', asked: 'pile 0' }],
        [[['guess', '9'], 'next', ['guess', '7'], 'next', 'next', 'next'],
         { told: '0 pile-rod-1 9/9 correct, 1 pile-rod-2 7/8 wrong, 2 pile-rod-4 -/5 wrong, kept' }],
        [[...times(4, 'next'), ['guess', '4'], 'next', 'next', ['guess', '3'], ...times(3, 'next'), ['guess', '2'], ...times(32, 'next'),
          ['guess', '1'], ...times(7, 'next'), ['guess', '2'], ...times(8, 'next'), ['guess', '10'], ...times(35, 'next')], { told: /, 8 count-row-8-rod-10 10\/10 correct, kept$/ }],
        [[['guess', '45']], { told: 'passed, 80 of 0-100, 9 count-row-10-rod-45 45/45 correct, kept' }],
        [['previous'], { told: '' }],
        [['package'], { did: 'reveal notice, package beadsort-7-3-50-0-12-3-9-1-44-3-guess-el.zip',
                        notice: /^Το πρόγραμμα περιήγησης αποθηκεύει τη δραστηριότητα στο αρχείο beadsort-7-3-50-0-12-3-9-1-44-3-guess-el.zip,/ }],
        [['refused', 'refused'], { notice: /^Η πλατφόρμα μάθησης δεν καταγράφει/, did: 'reveal notice' }],
        [[['leave', 66000]], { told: '0000:01:05, suspend, kept', did: 'report finish' }],
        [['next', ['leave', 9000]], { told: '', did: 'reveal source' }],
    ], opening, [['platform'], ['open', '#guess:', ['el']]]);
    const run = JSON.parse(kept(quiz));
    assert.deepEqual([run.at, run.modes, run.guesses.map((/** @type {{ type: string }} */ guess) => guess.type).join(' ')],
                     [94, ['guess'], 'right wrong skipped right right right right right right right']);
    // The next visit: the run comes back where it was, its answers kept.
    walk([
        [[], { told: '', typing: '' }],
        [['ended'], { at: 'rows 44', asked: null, score: { right: 8, wrong: 1, skipped: 1 }, told: 'kept' }],
    ], opening, [['platform', { status: 'passed', raw: '80', kept: kept(quiz), interactions: '10' }], ['open']]);
    // A kept run that is not of this run, or not a run, is dropped, but
    // for its lines.
    walk([[['ended'], { at: 'entered', guesses: [], told: 'incomplete, kept' }]], opening,
         [['platform', { kept: JSON.stringify({ ...run, built: [1] }) }], ['open']]);
    walk([[['ended'], { at: 'entered', told: 'completed, kept' }]], opening, [['platform', { kept: '{"lines": 7' }], ['open']]);
    // Refused as the platform's session begins, it is said as the page opens.
    walk([[[], { notice: /^The learning platform is not recording your results/ }]], opening, [['platform'], 'refused', ['open', '', ['en']]]);
    // Built first, one rod wrong: every rod and row at the first check,
    // against the score that the platform says passes.
    const drawn = [0, 0, 3, 3, 3, 7, 9, 12, 44, 50];
    walk([
        [['ended', ...record.piles.map((pile, j) => doing('pile', j, j === 0 ? 8 : pile)),
          ...drawn.map((count, k) => doing('count', k, String(count))), 'check'],
         { told: new RegExp('^failed, 98 of 0-100, 0 build-rod-1 8/9 wrong, 1 build-rod-2 8/8 correct, .*, 50 build-row-1 0/0 correct, ' +
                            '51 build-row-2 0/0 correct, .*, 59 build-row-10 50/50 correct, kept$') }],
        [[['pile', 0, 9], 'check'], { told: 'kept' }],
        // Neither turning building off nor a new run takes the status back.
        [['buildFirst'], { told: 'kept' }],
        [['again', ['enter', '7'], 'ended'], { told: 'kept' }],
    ], opening, [['platform', { mastery: '99' }], ['open', '#en:build:']]);
    // A lesson with neither is complete once sorted. A session that a link
    // cannot hold is packaged, and kept, as the values that the program took.
    const long = walk([[[['enter', 'x'.repeat(5000)], 'ended', 'package'], { told: 'completed, kept',
                                                                             did: /package beadsort-7-3-50-0-12-3-9-1-44-3-en.zip$/ }]],
                      opening, [['platform'], ['open', '', ['en']]]);
    assert.deepEqual(JSON.parse(kept(long)).lines, record.entered.map(String));
    // Packaged, only its own lesson is graded, in its modes: failed, it is
    // not taken back to complete as the quiz is turned off, and values of
    // the learner's own tell nothing.
    walk([
        [['reading', 'ended', 'waited', 'waited', 'waited', ...times(104, 'next')], { told: /^failed, 0 of 0-100, 0 pile-rod-1 -\/9 wrong, .*, kept$/ }],
        [['guessFirst', 'package'], { told: 'kept', notice: /^The browser saves the lesson as beadsort-7-3-50-0-12-3-9-1-44-3-en.zip/ }],
        [['again', ['enter', '0'], 'ended', 'guessFirst', ['guess', '9']], { told: 'kept', guesses: ['pile 0 right'] }],
    ], opening, [['platform'], ['open', '', ['en'], 'en:guess:7']]);
});
