// The page, as packed, in one browser engine, as a learner types in it,
// checked through the page's contract alone against the console program's
// own run: sessions typed, a run again, links, the figure and the steps as
// drawn, and failures. What the page decides, its core's tests check; how
// it is laid out, its screens' tests. PACKAGES holds the page and the WASI
// module, which EMULATOR runs as the console program. Where the engine or
// node_modules is missing, the test says so and is skipped.
//   node page_test.mjs chromium|firefox|webkit PACKAGES TRANSCRIPTS NAME... -- EMULATOR...
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { served, until } from './browsers.mjs';
import { back, browser, choose, clicks, clicksUntil, ctrlD, echoes, enter, example, go, greekCtrlD, inView, insert, look, lookUntil, packed,
         page, pick, played, read, reload, rest, selected, session, settled, transcripts, typeLine, typeThen, values,
         where } from './page_user.mjs';

/**
 * @typedef {import('./page_user.mjs').Step} Step @typedef {import('./page_user.mjs').Look} Look
 * @typedef {import('./page_user.mjs').Session} Session
 */

const names = rest.slice(0, rest.indexOf('--'));
const emulator = rest.slice(rest.indexOf('--') + 1);

// The console program, the WASI module under the emulator, on these bytes;
// on the page, its output with each echo put back where it was typed: for
// lines pasted, typed one each time the program waits, each after the
// prompt that asked for it. Once the program has ended, the page says its
// status and takes no input.
/** @param {Session} result @param {string} input */
async function expect(result, input) {
    const run = spawnSync(emulator[0], [...emulator.slice(1), packed('-wasi.wasm')], { input, maxBuffer: 1 << 28 });
    const output = run.stdout.toString() + run.stderr.toString();
    let screen = '';
    let taken = 0;
    for (const { at, text } of result.echoes.filter((echo) => !echo.pasted)) {
        const shown = at - (screen.length - taken);
        screen += output.slice(taken, shown) + text;
        taken = shown;
    }
    if (result.echoes.some((echo) => echo.pasted)) {
        assert.deepEqual(await echoes(), { output, echoed: result.echoes.map((echo) => echo.text).join(''), astray: 0 });
    } else {
        assert.equal(result.screen, screen + output.slice(taken));
    }
    assert.deepEqual([result.stderr, result.status, result.closed, result.shown.includes('end')],
                     [run.stderr.toString(), String(run.status), [true, true], false]);
    assert.match(result.ended, new RegExp(`\\b${run.status}\\b`));
}

// Sessions: the transcripts that can be typed (printable, no arguments),
// each line with Enter, a last line without a line break with Ctrl+D, and
// Ctrl+D again if the program still waits; early ends; pastes and drops;
// input that a console takes in its stride. Where the program sorted, the
// figure holds the report's values, and, where pinned, the values that the
// program took and the piles that it counted. Else no figure.
/** @param {string} input */
const typed = (input) => [...input.match(/[^\n]*\n|[^\n]+$/g)?.map((line) =>
    (line.endsWith('\n') ? typeLine(line.slice(0, -1)) : typeThen(line))) ?? [], ...input.endsWith('\n') ? [] : [ctrlD]];
/** @param {number} value @param {number} times */
const repeat = (value, times) => Array(times).fill(value).join(' ');
const tenValues = '1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n';
/** @type {{ name: string, input: string, steps?: Step[], pinned?: Record<string, string> }[]} */
const sessions = [
    ...names.map((name) => ({ name: `typed: ${name}`, input: readFileSync(`${transcripts}/${name}.in`, 'utf8') }))
        .filter(({ name, input }) => !/(?!\n)\p{Cc}/u.test(input) && !existsSync(`${transcripts}/${name.slice(7)}.args`)),
    { name: 'the input ends early by the button', input: '', steps: [{ act: () => browser.click('#end'), echo: '' }] },
    { name: 'the input ends early by Ctrl+D on a Greek layout', input: '1\n3',
      steps: [typeLine('1'), typeThen('3', greekCtrlD), greekCtrlD] },
    // As a line pasted alone does, what follows the last line break stays
    // typed. (A test's drop inserts nothing by itself.)
    .../** @type {('paste' | 'drop')[]} */ (['paste', 'drop']).map((how) => ({
        name: `a ${how} of several lines`, input: '7\n-1\n3 50\n0\n12\n3\n9\n1\n44\n3\n',
        steps: [...how === 'paste' ? [insert('7')] : [],
                { ...insert(`${how === 'paste' ? '' : '7'}\n-1\r\n3 50\n0\n12\n3\n9\n1\n44\n3`, how),
                  echo: '7\n-1\n3 50\n0\n12\n3\n9\n1\n44\n' },
                { ...enter, echo: '3\n' }],
    })),
    { name: 'a bare Enter', input: `\n\n${tenValues}`, steps: [enter, enter, ...typed(tenValues)] },
    ...Object.entries({
        'a line of a megabyte': `${'x'.repeat(1 << 20)}\n${tenValues}`,
        'ten thousand lines': `${'51\n'.repeat(10000)}${tenValues}`,
        'Greek letters and emoji': `λέξη αβγ\n😀 7\n${tenValues.slice(0, -3)}`,
    }).map(([name, input]) => ({ name, input, steps: [insert(input)] })),
];
/** @type {Record<string, Record<string, string>>} */
const pinned = {
    'typed: example-session': { entered: values.join(' '), counts: `9 8 8 5 5 5 5 4 4 3 3 3 ${repeat(2, 32)} ${repeat(1, 6)}` },
    'typed: element-4-rejected': { entered: '5 4 3 2 1 0 9 8 7 6' },
};
for (const { name, input, steps = typed(input), pinned: pins = pinned[name] ?? {} } of sessions) {
    test(name, async () => {
        await browser.open(page);
        const result = await session(steps);
        await expect(result, input);
        const report = [...result.screen.matchAll(/Το στοιχείο \d+ είναι ίσο με (\d+) \n/g)].map((line) => line[1]);
        const { entered, counts } = result.figure;
        assert.deepEqual([result.shown.includes('beads'), result.figure], report.length === 0 ? [false, {}] :
            [true, { ...result.figure, entered, counts, ...pins, fallen: report.join(' ') }]);
        assert.deepEqual(report.length === 0 || result.text, report.length === 0 ||
                         [entered.replaceAll(' ', ', '), report.join(', ')]);
    });
}

// Twelve values pasted, the last without a line break, give the screen of
// the same values typed one by one: the program reads ten, the notice says
// that two were not used, the field is left empty and closed, and the
// address holds the ten.
test('a paste of twelve values', async () => {
    await browser.open(page);
    const byHand = await session(values.map(typeLine));
    await browser.open(page);
    const pasted = await session([insert(`${values.join('\n')}\n5\n6`)]);
    assert.deepEqual([pasted.screen, pasted.notice, pasted.typed, pasted.closed, (await where()).address],
                     [byHand.screen, '2 values were not used: the program had already ended.', '', [true, true],
                      `#${values.join(',')}`]);
});

// Keys pressed after the end leave the run as it ended, its status focused.
// Run again, the page is as a fresh one is: its screen, the exit status, no
// figure and no word of the run's end.
test('running again starts from the beginning', async () => {
    const fresh = async () => pick(await settled(), { screen: 0, status: 0, shown: 0, figure: 0 });
    await browser.open(page);
    const first = await fresh();
    await session(typed(example));
    const ended = pick(await look(), { screen: 0, status: 0, shown: 0, figure: 0, focused: 0 });
    await browser.enter();
    await browser.type('5');
    assert.deepEqual(pick(await look(), ended), { ...ended, focused: 'ended' });
    await browser.click('#again');
    assert.deepEqual(await fresh(), first);
    await expect(await session(typed(example)), example);
});

// Three values typed, then the input ended by the button: Again with these
// lines types them again, and the program asks for the fourth; so do a
// reload, and Back from the example, which the address kept. Run again
// starts afresh, the address without a session.
test('the session kept: again with these lines, a reload, and Back', async () => {
    const kept = /^[^\n]*: 7\n[^\n]*: 3\n[^\n]*: 50\nΕισάγετε το στοιχείο 4 [^\n]*: $/;
    // A failure names how the session was to come back.
    const again = async (/** @type {() => Promise<unknown>} */ how) => {
        await how();
        return until(async () => kept.test((await settled()).screen) && (await where()).address, String(how));
    };
    await browser.open(page);
    const { history: entries } = await where();
    await session([typeLine('7'), typeLine('3'), typeLine('50'), { act: () => browser.click('#end'), echo: '' }]);
    // The address follows each line typed in the same entry of the history.
    assert.equal((await where()).history, entries);
    assert.equal(await again(() => browser.click('[data-action=retype]')), '#7,3,50');
    await again(reload);
    await browser.click('#example');
    await lookUntil((shown) => shown.status === '0', 'the example');
    await again(back);
    await browser.click('#end');
    assert.match((await settled()).ended, /\b1$/);
    await browser.click('#again');
    // The example named its language, which the address keeps.
    assert.deepEqual([(await settled()).screen.split('\n').length, (await where()).address], [1, '#en:']);
});

// A link types its lines as if typed each when the program waits, and
// shows the screen that typing them does; one too long types nothing and
// says why. A session shared from a frame of a course's site, its link
// opened, types it again.
/**
 * @type {({ fragment: string, lines?: string[], ends?: boolean, notice?: RegExp, shared?: undefined } |
 *     { shared: true, lines: string[], ends: boolean, fragment?: undefined, notice?: undefined })[]}
 */
const links = [
    { fragment: '12,34,5,0,50,7,7,3,9,1', lines: ['12', '34', '5', '0', '50', '7', '7', '3', '9', '1'], ends: true },
    { fragment: '51,7%203,x%2Cy,,50', lines: ['51', '7 3', 'x,y', '', '50'] },
    { fragment: 'x'.repeat(5000), notice: /^The link is 5000 bytes, over 4096, so nothing/ },
    { shared: true, lines: ['51', '7 3', 'λέξη', 'x,y', '50', '0', '12', '3', '9', '1', '44', '3'], ends: true },
];
for (const { fragment, lines = [], ends = false, notice = /^$/, shared } of links) {
    test(shared ? 'a session shared, in a frame' : `a link of ${fragment.length} characters`, async () => {
        // For a session shared, set below, once its link is followed.
        let linked = /** @type {Look} */ (!shared && await browser.open(`${page}#${fragment}`).then(settled));
        const site = shared && await served(page);
        await browser.open(shared ? `${site}/course.html` : page, shared, shared ? `${site}/page.html` : null);
        if (shared) {
            await browser.click('#screen');
        }
        const typedLines = await session(lines.map(typeLine), ends);
        if (shared) {
            await browser.click('[data-action=share]');
            assert.deepEqual(await selected(), { id: 'share', whole: true });
            const link = /** @type {string} */ (await read('#share', 'value'));
            await clicks('#again');
            await go(link);
            linked = await lookUntil((shown) => shown.status === '0', 'the shared link');
        }
        assert.deepEqual(pick(linked, { screen: 0, status: 0 }), pick(typedLines, { screen: 0, status: 0 }));
        assert.match(linked.notice, notice);
    });
}

// The figure and the steps as drawn, on the example session: each row
// clicks its control, times times, or until the figure is at the step or
// the question named, and once the beads are at rest the page shows what
// the row names. The fall ends on the rows read; a step that
// asks first shows no answer, and a pile guessed wrong lights its beads.
const sorted = '0 1 3 3 3 7 9 12 44 50';
const thresholds = 'threshold 10 9 8 7 6 5 4 3 2 1';
const walk = [
    { state: 'read', beads: sorted, counts: sorted, faint: 0, lit: null, pressed: ['read'] },
    { click: '[data-fall=entered]', state: 'entered', beads: values.join(' '), pressed: ['entered'] },
    { click: '[data-action=next]', at: 'drop 0', asked: undefined, values: ['j 0', 'pile 9'], counts: '         ', pile: '9', reach: 0, rod: 0, pressed: [],
      lit: 'pile += static_cast<std::int32_t>(v > j);', said: /^Rod 1 \(j = 0\): 9 values reach it, so it will hold 9 beads\.$/ },
    { click: '[data-action=next]', times: 11, at: 'drop 11', beads: '0 1 41 3 3 7 9 12 44 12', faint: 0, rod: 11 },
    { click: '[data-action=next]', times: 39, at: 'rows 0', beads: sorted, counts: '0 1 1 1 1 1 1 1 1 1', faint: 123,
      lit: 'counter += static_cast<std::int32_t>(pile >= threshold);',
      values: ['j 0', 'pile 9', thresholds, 'counter 0 1* 1* 1* 1* 1* 1* 1* 1* 1*'] },
    { click: '[data-action=next]', times: 11, at: 'rows 11', counts: '0 1 3 3 3 7 9 12 12 12', faint: 70,
      values: ['j 11', 'pile 3', thresholds, 'counter 0 1 3 3 3 7 9 12* 12* 12*'] },
    { click: '[data-action=play]', live: 'off' },
    { click: '[data-action=play]', live: 'polite' },
    { click: '[data-action=start]', state: 'entered', disabled: ['previous'] },
    { click: '[data-action=guess]', at: 'drop 0', asked: 'pile 0', pile: '?', focused: 'guess', values: [], pressed: ['guess'],
      lit: 'pile += static_cast<std::int32_t>(v > j);' },
    { type: '8', at: 'drop 0', asked: undefined, guessed: 'wrong', pile: '9', reach: 9, focused: 'next',
      said: /^Rod 1 \(j = 0\): .* How many beads will it hold after the fall\? You said 8: wrong\.$/ },
    { click: '[data-action=next]', type: '9', at: 'drop 1', guessed: 'wrong', reach: 8 },
    // On to rows 1, each of the five questions on the way passed by, its
    // answer shown, a click more; then
    // the last two answered right, and the score given; then the last step.
    { click: '[data-action=next]', until: { asked: 'counter 1 2' }, at: 'rows 1', counts: '0 1 ? 1 1 1 1 1 1 1',
      said: /^Rod 2 \(j = 1\): once this rod is read, how many beads does row 3 from the top hold on rods 1 and 2\?$/,
      score: '' },
    { type: '2', at: 'rows 1', asked: undefined, guessed: 'right', counts: '0 1 2 2 2 2 2 2 2 2' },
    { click: '[data-action=next]', until: { asked: 'counter 9 7' }, type: '10', at: 'rows 9', guessed: 'right' },
    { click: '[data-action=next]', until: { asked: 'counter 44 9' }, type: '45', at: 'rows 44', guessed: 'right',
      score: 'Right: 3 · Wrong: 2 · Skipped: 5' },
    { click: '[data-action=next]', until: { at: 'rows 49' }, at: 'rows 49', disabled: ['next'],
      said: /^Rod 50 \(j = 49\): .*\. The rows, from the top down, now hold the values in ascending order: 0, 1, 3, 3, 3, 7, 9, 12, 44, 50\.$/ },
];
test('the figure and the steps, as drawn', async () => {
    await browser.open(page);
    await session(typed(example));
    // The source as its file has it, from its comment to its closing brace.
    const header = readFileSync(new URL('../src/sorting/bead_sort.hpp', import.meta.url), 'utf8').split('\n');
    const code = /** @type {string} */ (await read('.code', 'textContent'));
    const from = header.indexOf(code.slice(0, code.indexOf('\n')));
    assert.equal(code, `${header.slice(from, header.indexOf('}', from) + 1).join('\n')}\n`);
    // At the fastest speed, whose steps move the beads the shortest while.
    await choose('.speed');
    for (const { click, times = 1, until: reached, type, said, ...wanted } of walk) {
        await (click && (reached ? clicksUntil(click, reached) : clicks(click, times)));
        await (type && browser.type(type).then(browser.enter));
        const shown = await lookUntil((now) => (now.live === 'off' || !now.moving) &&
                                               (!wanted.state || now.figure.state === wanted.state), 'the beads at rest');
        const marks = pick(shown.figure, { state: 0, at: 0, asked: 0, guessed: 0 });
        assert.deepEqual(pick({ ...shown, ...marks }, wanted), wanted, `${click ?? type} ${wanted.at}`);
        assert.ok(said === undefined || said.test(shown.said), shown.said);
    }
    // The step's line, as a narrow screen shows it, numbered as its file numbers it.
    const [number, line] = [await read('.step-line', 'data-line'), await read('.step-line', 'textContent')];
    assert.equal(header[Number(number) - 1].trim(), line);
    // Played at the fastest speed, a step each 0.1 s, each step follows the
    // one before sooner than at the medium speed, 0.4 s, whatever the load.
    await browser.click('[data-action=guess]');
    const fast = await played();
    await choose('.speed', '400');
    assert.ok(fast < await played(), 'the fastest speed no faster than the medium one');
});

// A failure is said in the page, with the error's own text, and has the
// focus; the input is closed, and the program has no exit status. Only a
// run that failed can be run again. The trap stands in for the program,
// the one module that the page makes that exports _start, however the
// build holds it.
const trap = [0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x04, 0x01, 0x60, 0x00, 0x00, 0x03, 0x02, 0x01, 0x00,
              0x07, 0x0a, 0x01, 0x06, ...Buffer.from('_start'), 0x00, 0x00, 0x0a, 0x05, 0x01, 0x03, 0x00, 0x00, 0x0b];
const trapped = `WebAssembly.Module = new Proxy(WebAssembly.Module, { construct(Module, [bytes]) {
    const module = new Module(bytes);
    return Module.exports(module).some(({ name }) => name === '_start') ? new Module(new Uint8Array([${trap}])) : module;
} });`;
/** @type {{ what: string, reason: RegExp, again: boolean, change: (html: string) => string }[]} */
const failures = [
    { what: 'a module that traps', reason: /RuntimeError/, again: true,
      change: (html) => html.replace('<head>', `<head>\n<script>${trapped}</script>`) },
    { what: 'a browser without WebAssembly', reason: /WebAssembly/, again: false,
      change: (html) => html.replace('<head>', '<head>\n<script>delete window.WebAssembly;</script>') },
    // WebKit tells a page opened from disk no more of a script's error.
    { what: 'an error in the page as the program waits', reason: /Error: lost|^Script error\.$/, again: false,
      change: (html) => html.replace('</body>', '<script>scrollTo(0, 1e6);\nthrow new Error("lost");</script>\n</body>') },
];
const folder = mkdtempSync(join(tmpdir(), 'beadsort-page-'));
for (const { what, reason, again, change } of failures) {
    test(`failure: ${what}`, async () => {
        const file = join(folder, `${what}.html`);
        writeFileSync(file, change(readFileSync(packed('-web.html'), 'utf8')));
        await browser.open(pathToFileURL(file).href);
        // The focus, which a page just opened takes a frame on.
        const shown = await lookUntil((now) => now.waiting && now.focused === 'failure', 'the failure said, and focused');
        assert.match(shown.failure, /could not run/);
        assert.match(shown.reason, reason);
        assert.deepEqual(await inView('#failure'), [true], 'out of view');
        assert.deepEqual([shown.shown, shown.closed[0], shown.status],
                         [again ? ['end', 'again', 'retype', 'failure', 'failed'] : ['end', 'failure', 'failed'], true, null]);
    });
}

