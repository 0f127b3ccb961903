// The page, as packed, as it is laid out and seen, in Chromium and Firefox:
// an audit in light and dark mode, with the marks of pressed and focused
// buttons; screens from a phone's to a desktop's; a course's page around
// it; and, in Chromium, what a screen reader is given. Where the engine or
// node_modules is missing, the test says so and is skipped.
//   node page_screens_test.mjs chromium|firefox PACKAGES TRANSCRIPTS
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { served, skip, until } from './browsers.mjs';
import { audit, boxes, bringIntoView, browser as anyBrowser, built, choose, clickedNow, clicks, countRows, engine, fall, focus,
         greekUnmarked, inView, keepScrolling, labelsUnmarked, leaveFullScreen, litInView, look, lookUntil, marks, noteClicks,
         noted, ownWords, page, pick, pointAt, projected, read, reload, rested, revealed, seen, scrollTo, session, settled, styled,
         typeLine, user, values, watchFall, wheeled, where, withoutScripts }
    from './page_user.mjs';

/**
 * @typedef {import('./browsers.mjs').PuppeteerDriver} PuppeteerDriver
 * @typedef {import('./page_user.mjs').Box} Box @typedef {import('./page_user.mjs').Step} Step
 */

// These tests run in Chromium and Firefox alone, whose driver has every call.
const browser = /** @type {PuppeteerDriver} */ (anyBrowser);
const sorted = values.map(Number).sort((a, b) => a - b).join(' ');


// The rods drawn, by the pixels of a line through the figure's top row,
// which the example leaves empty once read: where each rod's line starts.
async function rods() {
    const png = await browser.shot('#beads .rods');
    return browser.run(async (drawn) => {
        const image = new Image();
        image.src = `data:image/png;base64,${drawn}`;
        await image.decode();
        const canvas = Object.assign(document.createElement('canvas'), { width: image.width, height: image.height });
        const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
        context.drawImage(image, 0, 0);
        const { data } = context.getImageData(0, Math.floor(image.height / 20), image.width, 1);
        const ink = (/** @type {number} */ x) => Math.abs(data[4 * x] - data[0]) + Math.abs(data[4 * x + 1] - data[1]) > 60;
        return Array.from({ length: image.width }, (_, x) => x).filter((x) => ink(x) && (x === 0 || !ink(x - 1)));
    }, png);
}
// Fifty, evenly spaced to the pixel, the first through the middle of its beads.
const even = (/** @type {number[]} */ starts) => {
    const gaps = starts.slice(1).map((x, n) => x - starts[n]);
    return [starts.length, Math.max(...gaps) - Math.min(...gaps) <= 1 && Math.abs(2 * starts[0] - gaps[0]) <= 2];
};

// axe-core, in light mode and in dark mode with reduced motion, after a range
// error: with standard error on screen, and with the beads, once the screen's
// first lines have scrolled out of view, where it cannot tell their contrast.
// Nothing found, no contrast undecided. With reduced motion, the figure
// ends on the rows read, and no step or state of the fall moves a bead. The
// fall's buttons, one pressed, one focused by the keyboard, are told apart.
const axe = (() => {
    try {
        return readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    } catch {
        return skip('axe-core (npm ci)');
    }
})();
/** @type {Record<string, [Step[], { exclude?: string[][] }]>} */
const audited = {
    'standard error': [[typeLine('51'), typeLine('7'), { act: () => browser.click('#end'), echo: '' }], {}],
    'the beads': [[typeLine('51'), typeLine(values.join(' '))], { exclude: [['[role=log]']] }],
};
test('axe-core finds nothing, in light and dark mode', async () => {
    const light = /** @type {PuppeteerDriver} */ (user.browser);
    // Started now, so that it starts while the light mode is audited.
    const dark = light.dark();
    // Closed where the light mode fails too, or the test would never end.
    after(() => dark.then((other) => other.close()).catch(() => {}));
    for (const mode of ['light', 'dark']) {
        user.browser = mode === 'light' ? light : await dark;
        try {
            for (const [what, [steps, context]] of Object.entries(audited)) {
                await browser.open(page);
                await session(steps);
                assert.deepEqual(await audit(axe, context), { violations: [], undecided: [] }, `${mode}, ${what}`);
                // Standard error is set apart by a mark, not by its colour alone.
                assert.ok(what !== 'standard error' ||
                          await styled('.stderr', 'borderLeftStyle') !== await styled('[role=log]', 'borderLeftStyle'), 'stderr');
            }
            assert.equal((await rested('read')).beads, sorted);
            await focus('[data-fall=entered]');
            await browser.press('Tab');
            assert.deepEqual(await marks(), { fill: true, ring: true }, mode);
            /** @type {Awaited<ReturnType<typeof clickedNow>>[]} */
            const clicked = [];
            for (const button of mode === 'dark' ? ['[data-action=next]', '[data-fall=fallen]', '.replay'] : []) {
                clicked.push(await clickedNow(button));
            }
            assert.ok(mode === 'light' || (clicked.every(({ moving }) => moving === 0) &&
                                           /** @type {typeof clicked[number]} */ (clicked.at(-1)).state === 'read'),
                      'beads moved, or waited, with reduced motion');
        } finally {
            if (user.browser !== light) {
                await /** @type {PuppeteerDriver} */ (user.browser).close();
            }
            user.browser = light;
        }
    }
});

// The lesson in one view: Next clicked a hundred times at one point of the
// screen, once the beads have fallen, lands on Next each time and steps on
// by one, through both loops; the window never scrolls; and at each step
// the lit line, the values above the source and half the figure are in
// view. Each click is noted by the page as it is taken.
async function stepsInPlace() {
    await noteClicks();
    const [[next], { scroll }] = [/** @type {Box[]} */ (await boxes('[data-action=next]')), await where()];
    for (let n = 0; n < 100; n += 1) {
        await browser.clickAt(next.x + next.width / 2, next.y + next.height / 2);
    }
    const steps = Array.from({ length: 100 }, (_, n) => `next ${n < 50 ? `drop ${n}` : `rows ${n - 50}`} ${scroll} true`);
    assert.deepEqual(await noted(), steps);
}
// On a phone, the step's line shows under its words, lit, and the values
// of its variables below them, all in view after a step in each loop,
// where the fall left the lesson, or, on a smaller one, for a learner who
// has put Next at the top of the screen.
/** @param {string} [scrolled] */
async function stepOnAPhone(scrolled) {
    if (scrolled) {
        await scrollTo('[data-action=next]');
    }
    // Tapped where it stands, as a finger does, not brought into view first.
    const [next] = /** @type {Box[]} */ (await boxes('[data-action=next]'));
    for (const before of [0, 49]) {
        await clicks('[data-action=next]', before);
        await browser.clickAt(next.x + next.width / 2, next.y + next.height / 2);
        assert.deepEqual([...await inView('.step-line', '.values'), (await litInView()).every(Boolean)], [true, true, true],
                         `the step's line in view, and lit, and the values, ${before + 1} steps on`);
    }
}

// On a phone's screen, and a laptop's, a projector's and a desktop's, the
// first prompt and the input are on the first screen, the input focused;
// when an on-screen keyboard takes half the screen, the input stays in view.
// At least half the figure is in view as its beads begin to fall, 0.7 s
// after they are drawn, and the focus has stayed on the run's end. A user
// who is scrolling, a wheel each 100 ms, is not scrolled, and the beads
// wait to be seen.
/** @type {[number, number, string?][]} */
const screens = [[390, 844], [360, 640, 'scrolling'], [1366, 768], [1280, 800], [1024, 768], [1920, 1080]];
for (const [width, height, scrolling] of screens) {
    test(`a screen of ${width}×${height}`, async () => {
        await browser.viewport(width, height);
        try {
            await browser.open(page);
            await settled();
            // The caret, which the page puts in the field a frame on.
            await lookUntil((shown) => shown.focused === 'line', 'the input focused', 2000);
            assert.deepEqual(await inView('#prompt', '#line'), [true, true]);
            await browser.viewport(width, height >> 1);
            await until(async () => (await inView('#line'))[0], 'the input in view', 2000);
            await browser.viewport(width, height);
            await watchFall();
            await (scrolling && keepScrolling());
            await session([typeLine(values.join(' '))]);
            if (scrolling) {
                // Where the run's end brought its status into view.
                const { wheels, scroll } = await wheeled();
                await until(async () => (await wheeled()).wheels > wheels + 15, 'the wheels');
                assert.deepEqual([(await wheeled()).scroll, (await look()).figure.state], [scroll, 'entered']);
                await bringIntoView('#beads');
            }
            await rested('read');
            const [box, end] = /** @type {Box[]} */ (await boxes('#screen', '#line'));
            assert.ok(end.top >= box.top && end.bottom <= box.bottom + 1, 'the terminal at its end');
            const { seen, paused } = await fall();
            assert.ok(seen >= 0.5 && paused >= 700, `${Math.round(100 * seen)} % of the figure in view as it falls, ${paused} ms on`);
            assert.equal((await look()).focused, 'ended');
            assert.deepEqual(even(await rods()), [50, true]);
            await (width >= 960 ? stepsInPlace() : stepOnAPhone(scrolling));
        } finally {
            await browser.viewport(800, 600);
        }
    });
}

// In a course's page, its introduction above, the page in a frame takes
// nothing from it: loaded, or with a link's session run to its end, it
// leaves the course's page at its top, with its focus; so too where it
// counts as acted in, as a click in a course page of the same site makes
// it, while the focus is in the course's page. Once there, its 50 rods are
// drawn in the frame's 1,000 pixels, and, the learner at the lesson, the
// steps stay in place there too.
test("in a course page's frame", async () => {
    await browser.viewport(1280, 1000);
    const link = `#${values.join(',')}`;
    for (const [fragment, acted] of /** @type {[string, boolean][]} */ ([['', false], [link, false], [link, true]])) {
        await browser.open(`${page}${acted ? '' : fragment}`, true);
        if (acted) {
            await until(() => 'reading' in (browser.said() ?? {}), 'the page in the frame');
            assert.ok((await where()).acted, 'not acted in');
            await browser.top((followed) => {
                /** @type {HTMLIFrameElement} */ (document.querySelector('iframe')).src += followed;
            }, fragment);
        }
        // With a link, once the fall has paused and waits to be seen, where
        // the page would bring the figure into view.
        await until(() => (fragment ? browser.said()?.waiting === 'sight' : 'reading' in (browser.said() ?? {})),
                    'the page in the frame');
        assert.deepEqual(await browser.top(() => [scrollY, /** @type {Element} */ (document.activeElement).tagName]), [0, 'BODY'],
                         fragment);
    }
    // Compact: neither the title nor the introduction.
    assert.deepEqual([(await where()).framed, /asks for ten|ζητά δέκα/.test(await ownWords())], [true, false]);
    await bringIntoView('#beads');
    await rested('read');
    assert.deepEqual(even(await rods()), [50, true]);
    await scrollTo('#lesson', 8);
    await stepsInPlace();
    await browser.viewport(800, 600);
});

// One language at a time: with the browser's languages Greek first, no
// English word of the page's own stands on the screen or in its
// description, and with them English, no Greek word outside the terminal;
// keys and the program's name are the same in both. The switch changes the
// language, and a reload keeps it.
const foreign = { el: /\b(?!(?:beadsort|Enter|Ctrl|D|Page|Down|Up|Home|End)\b)[A-Za-z]{2,}/, en: /\p{Script=Greek}/u };
test('one language at a time', async () => {
    const seen = async () => [(await where()).lang, await ownWords()];
    for (const [languages, lang] of /** @type {[string[], 'el' | 'en'][]} */ ([[['el-GR', 'en'], 'el'], [['en-US'], 'en']])) {
        await browser.languages(languages);
        await browser.open(page);
        await session([typeLine(values.join(' '))]);
        await rested('read');
        await browser.click('[data-action=guess]');
        const [marked, text] = await seen();
        assert.deepEqual([marked, text.match(foreign[lang])?.[0] ?? null], [lang, null], lang);
    }
    await choose('#language', 'el');
    assert.deepEqual((await where()).lang, 'el');
    await reload();
    await until(async () => (await where()).lang === 'el' && (await where()).address.startsWith('#el:'), 'the choice kept');
    await browser.languages([]);
});

// On a projector: the lesson alone, full screen, on a 4:3 projector's, a
// laptop's and a desktop's screen: its beads 20 pixels across at least;
// its code, the values beside it and the step's words 16 pixels high at
// least, 24 on a screen 1,080 high; the lit line and the lines either side
// of it in view. Guessing first, Page Down and Page Up, as a remote sends
// them, pass each question by and step on, and come back, ten times and
// more, the keys kept; Home goes to the start and Space plays. Chromium's
// screen is the window; Firefox's its own.
test('full screen', async () => {
    for (const [width, height] of [[1024, 768], [1280, 720], [1920, 1080]]) {
        await browser.viewport(width, height);
        await browser.open(page);
        await session([typeLine(values.join(' '))]);
        await rested('read');
        await browser.click('[data-action=guess]');
        await browser.click('[data-action=fullscreen]');
        await until(async () => (await where()).full === 'lesson', 'full screen');
        for (const key of [...Array(10).fill('PageDown'), 'PageUp']) {
            await browser.press(key);
        }
        assert.deepEqual(pick(await projected(), { at: 0, kept: 0, beads: 0, text: 0, lit: 0 }),
                         { at: 'drop 6', kept: true, beads: true, text: true, lit: true }, `${width}×${height}`);
        // Left and shown again, with the focus on the lesson.
        await browser.click('[data-action=fullscreen]');
        await browser.click('[data-action=fullscreen]');
        await until(async () => (await where()).full === 'lesson', 'full screen again');
        await browser.press('Home');
        await browser.press(' ');
        await until(async () => (await look()).figure.at === 'drop 2', 'played');
        await browser.press(' ');
        await leaveFullScreen();
    }
    await browser.viewport(800, 600);
});

// The embed code, pasted into a course page, shows the session in its
// language, in a 900 by 650 frame on a wide screen, and in one of the
// column's width on a phone's, with nothing to scroll sideways in either.
test('the embed code in a course page', async () => {
    let code = '';
    const site = await served(page.replace(/#.*/, ''), () => `<!doctype html><title>A course</title>${code}`);
    await browser.open(`${site}/page.html#en:${values.join(',')}`);
    await lookUntil((shown) => shown.status === '0', 'the session');
    await browser.click('[data-action=embed]');
    code = /** @type {string} */ (await read('#embed', 'value'));
    for (const [width, framed] of [[1280, 900], [390, 374]]) {
        await browser.viewport(width, 844);
        await browser.open(`${site}/course.html`, true, `${site}/page.html`);
        await until(() => browser.said()?.exitStatus === '0', 'the framed session');
        assert.deepEqual([pick(await where(), { lang: 0, width: 0, height: 0, sideways: 0 }),
                          await browser.top(() => document.documentElement.scrollWidth > innerWidth)],
                         [{ lang: 'en', width: framed, height: 650, sideways: false }, false], `${width} wide`);
    }
    await browser.viewport(800, 600);
});

// Printed, after the example: a line for the learner's name, class and
// date, the values; both drawings with their rods and rows numbered, the
// one to draw on with less than half the other's ink, no beads; a blank
// for each question and row, and no answer, which stand on a second page
// of two, named. Before a run has ended, one page, that says what the
// sheet needs. On A4 and Letter; and on Letter, the most questions that a
// run asks, in Greek too, on two pages.
test('the worksheet, printed', { skip: engine !== 'chromium' && 'only Chromium prints to PDF here' }, async () => {
    const folder = mkdtempSync(join(tmpdir(), 'beadsort-sheet-'));
    /** @param {string} name @param {import('puppeteer-core').PaperFormat} format */
    const pdf = async (name, format) => {
        writeFileSync(join(folder, name), await browser.pdf(format));
        return (/** @type {number} */ page, /** @type {string[]} */ ...how) =>
            spawnSync('pdftotext', [...how, '-f', `${page}`, '-l', `${page}`, join(folder, name), '-'], { encoding: 'utf8' }).stdout;
    };
    // The dark pixels of page 1 from one height to another, in points.
    /** @param {string} name @param {number} from @param {number} to */
    const ink = (name, from, to) => spawnSync('pdftoppm', ['-gray', '-r', '144', '-f', '1', '-l', '1', '-y', `${Math.round(2 * from)}`,
        '-H', `${Math.round(2 * (to - from))}`, join(folder, name)]).stdout.filter((gray) => gray < 128).length;
    await browser.open(`${page}#en:7,3`);
    await settled();
    const none = await pdf('none', 'A4');
    if (none(1) === '') {
        return skip('pdftotext (poppler-utils)');
    }
    assert.deepEqual([none(1).includes('The worksheet needs the ten values of a run'), none(2)], [true, '']);
    await browser.open(`${page}#en:${values.join(',')}`);
    await lookUntil((shown) => shown.status === '0', 'the session');
    const answered = /(?<=(\?|Row \d+:)\s)\d+/g;
    // A drawing's numbers, in lines of their own: its rods', then its rows'.
    const numbers = '1 5 10 15 20 25 30 35 40 45 50 1 2 3 4 5 6 7 8 9 10';
    for (const format of /** @type {import('puppeteer-core').PaperFormat[]} */ (['A4', 'Letter'])) {
        const text = await pdf(format, format);
        // Each drawing stands from its rods' 45 down to the next heading.
        /** @param {string} word */
        const tops = (word) => [...text(1, '-bbox').matchAll(new RegExp(`yMin="([\\d.]+)".*>${word}<`, 'g'))]
            .map((found) => Number(found[1])).sort((a, b) => a - b);
        const [[entered, drawn], [draw], [asked]] = ['45', 'Draw', 'Questions'].map(tops);
        assert.deepEqual([text(1).match(/The ten values: ([\d, ]+)/)?.[1],
                          /** @type {RegExpMatchArray} */ (text(1).match(/(?<!_)________(?!_)/g)).length,
                          /^Name: _+ +Class: _+ +Date: _+$/m.test(text(1)), text(1).match(answered),
                          /** @type {RegExpMatchArray} */ (text(1, '-layout').match(/^[ \d]+$/gm)).join(' ').trim().split(/ +/)
                              .join(' '),
                          2 * ink(format, drawn, asked) < ink(format, entered, draw),
                          /** @type {RegExpMatchArray} */ (text(2, '-raw').match(answered)).join(' '),
                          text(2).includes('The beads after the fall'), text(3)],
                         [values.join(', '), 20, true, null, `${numbers} ${numbers}`, true,
                          `9 8 5 4 3 2 1 2 10 45 ${sorted}`, true, ''], format);
    }
    // Eleven questions, and twelve, the longest in Greek: two pages still.
    for (const link of ['en:1,2,3,4,5,6,7,8,9,10', 'el:2,4,6,8,10,12,14,16,18,20']) {
        await browser.open(`${page}#${link}`);
        await lookUntil((shown) => shown.status === '0', 'the session');
        assert.deepEqual([(await pdf(link, 'Letter'))(3), (await pdf(link, 'Letter'))(2) === ''], ['', false], link);
    }
});

// What a screen reader is given: each piece of the program's output said
// once, as it is written, and not the echo; and, in Chromium's
// accessibility tree, the log holding what was typed, a value rejected
// too, and the field for a guess described by its question.
test('what a screen reader is given', async () => {
    const tree = engine === 'chromium';
    await browser.open(page);
    await session([typeLine('51')], false);
    const { announced } = await lookUntil((shown) => shown.announced.startsWith('Η τιμή'), 'the range error said');
    assert.match(announced, /^Η τιμή [^]*Επαναλάβετε την είσοδο\.\nΕισάγετε το στοιχείο 1 [^\n]*: $/);
    assert.deepEqual([/** @type {Box[]} */ (await boxes('#said'))[0].height <= 1, await read('#said', 'aria-live'),
                      await read('.score', 'role')],
                     [true, 'polite', 'status'], 'what is said unseen, and the output and the score said as they come');
    await session([typeLine(values.join(' '))]);
    assert.ok(!tree || /"51"/.test(JSON.stringify(await browser.tree('[role=log]'))), 'no 51 in the log');
    await browser.click('[data-action=guess]');
    // Greek text only where its element is marked Greek.
    assert.deepEqual([await greekUnmarked(), await labelsUnmarked()], [[], []], 'text or a label in another language than marked');
    // Chromium's tree follows the page a frame or so later; a field without
    // a description is tested as the word undefined.
    await until(async () => !tree || /^Rod 1 \(j = 0\): how many beads will it hold after the fall\?$/
        .test(/** @type {{ description: string }} */ (await browser.tree('#guess')).description),
                'the guess described by its question');
});

// Without scripts, the page says that it needs them, in both languages, and
// nothing else: no empty control stands.
test('without scripts', { skip: engine !== 'chromium' && 'only Chromium turns scripts off here' }, async () => {
    await browser.scripts(false);
    try {
        await browser.open(page);
        assert.deepEqual(await withoutScripts(), [['Για να εκτελεστεί το beadsort, η σελίδα χρειάζεται JavaScript και WebAssembly.',
                                                   'To run beadsort, this page needs JavaScript and WebAssembly.'], 0]);
    } finally {
        await browser.scripts(true);
    }
});

// The fall built first, from a teacher's link, on the example: neither the
// fall nor the steps shown until a check, nor the program's report, which
// the log holds all the same, and the first rod focused. Three drags in a
// row each set
// every rod they pass, the first two one bead too high; rods 1 to 12 left
// so, and the rows of the drawing counted, only those rods are marked, and
// the marked fields keep their boxes; all right, the program's beads fall
// over the drawing, and Build it first, turned off and on, keeps its
// place. Full screen at 1024 by 768, rod 50 is set by a click,
// and nothing covers it or its mark, its pile and the two rows it now
// reaches marked; at 1280 by 720, the whole task is in
// view. On a phone, 45 of 50 taps a finger's 1 mm (6 pixels) astray set
// the rod meant, taps meant for a row's field set none, and a swipe up the
// rods scrolls the page. By keys alone, ten rods are set.
test('the fall built by hand', async () => {
    await browser.viewport(1366, 768);
    await browser.open(`${page}#en:build:${values.join(',')}`);
    const { figure: { counts } } = await lookUntil((shown) => shown.status === '0', 'the run');
    const piles = counts.split(' ').map(Number);
    const unseen = { state: 'entered', beads: values.join(' '), shown: ['beads', 'ended', 'again', 'retype'] };
    assert.deepEqual(pick({ ...await look(), state: (await look()).figure.state }, unseen), unseen, 'the fall or the steps shown');
    const report = 'Το στοιχείο 1 είναι ίσο με 0';
    assert.deepEqual([(await look()).screen.includes(report), (await seen('[role=log]')).includes(report)], [true, false],
                     'the report shown');
    await revealed('#lesson');
    const task = await built();
    assert.equal(task.focused, 'Rod 1');
    for (const above of [1, 1, 0]) {
        const drawn = piles.map((pile, j) => pile + (j < 12 ? 1 : above));
        await browser.drag(drawn.map((pile, j) => pointAt(task, j, pile)));
        assert.deepEqual((await built()).piles, drawn, 'a drag');
    }
    await countRows(Array(10).fill(0));
    const { fields } = await built();
    await browser.click('[data-action=check]');
    assert.deepEqual(pick(await built(), { fields: 0, over: 0 }), { fields, over: 0 }, 'the fields moved, or the fall shown');
    assert.ok((await seen('[role=log]')).includes(report), 'the report still hidden once checked');
    await countRows([1, 3, 3, 3, 7, 9, 12, 12, 44, 50]);
    await browser.click('[data-action=check]');
    assert.deepEqual((await built()).marked, Array.from({ length: 12 }, (_, j) => `Rod ${j + 1}`));
    const now = await built();
    await browser.drag(piles.map((pile, j) => pointAt(now, j, pile)));
    await countRows(sorted.split(' '));
    await browser.click('[data-action=check]');
    assert.deepEqual(pick(await built(), { marked: 0, over: 0 }), { marked: [], over: 132 });
    assert.match((await built()).score, /All right/);
    const column = async () => /** @type {Box[]} */ (await boxes('[data-action=build]'))[0].x;
    const modes = await column();
    for (const pressed of ['false', 'true']) {
        await browser.click('[data-action=build]');
        assert.deepEqual([await read('[data-action=build]', 'ariaPressed'), await column()], [pressed, modes], 'Build it first moved');
    }
    await browser.viewport(1024, 768);
    await browser.click('[data-action=fullscreen]');
    await until(async () => (await where()).full === 'lesson', 'full screen');
    const rod50 = pointAt(await built(), 49, 3);
    await browser.clickAt(rod50.x, rod50.y);
    await browser.click('[data-action=check]');
    assert.deepEqual([(await built()).marked, await browser.run(({ x, y }) => document.elementFromPoint(x, y)?.ariaLabel, rod50)],
                     [['Rod 50', 'Row 8 from the top', 'Row 9 from the top'], 'Rod 50'], 'rod 50 covered, or not set');
    await leaveFullScreen();
    await browser.viewport(1280, 720);
    await browser.click('[data-action=fullscreen]');
    await until(async () => (await built()).seen, 'the whole task in view, full screen');
    await leaveFullScreen();
    await onAPhone(piles);
    await byKeys();
    await browser.viewport(800, 600);
});

// On a phone, a tap 6 pixels astray, at most, on each rod in turn, each
// brought into view by scrolling the rods; a tap on each row's field; and a
// swipe up from the rods.
/** @param {number[]} piles */
async function onAPhone(piles) {
    await browser.viewport(390, 844);
    await bringIntoView('.build-rods');
    let meant = 0;
    for (let j = 0; j < 50; j += 1) {
        await browser.run((n) => document.querySelectorAll('.build-rods [role=slider]')[n].scrollIntoView({ block: 'nearest',
                                                                                                             inline: 'center' }), j);
        const height = piles[j] === 10 ? 9 : piles[j] + 1;
        const { x, y } = pointAt(await built(), j, height, 6 * (2 * j / 49 - 1));
        await browser.tap(x, y);
        meant += Number((await built()).piles[j] === height);
    }
    assert.ok(meant >= 45, `${meant} of 50 taps set the rod meant`);
    const before = (await built()).piles.join(' ');
    for (const [k, field] of (await built()).fields.entries()) {
        const { left, top, width, height } = /** @type {Box} */ (JSON.parse(field));
        await browser.tap(left + width / 2 + (k % 2 ? 6 : -6), top + height / 2);
    }
    const [{ scroll, width }, { rods }] = [await where(), await built()];
    const from = { x: width / 2, y: rods.bottom - 10 };
    await browser.swipe(from, { x: from.x, y: from.y - 150 });
    // Firefox's driver touches the page without scrolling it: there, the
    // rods must leave the scroll up and down to the browser.
    const scrolled = engine === 'firefox' ? await styled('.build-rods', 'touchAction') === 'pan-y' : (await where()).scroll > scroll;
    assert.deepEqual([(await built()).piles.join(' '), scrolled], [before, true], 'a tap on a field, or a swipe');
}

// By keys alone, the values 1 to 10: rod 1 focused, and each rod raised to
// its pile, then the next chosen; the rows typed, and checked.
async function byKeys() {
    await browser.viewport(1366, 768);
    await browser.open(`${page}#en:1,2,3,4,5,6,7,8,9,10`);
    await rested('read');
    await browser.click('[data-action=build]');
    assert.equal((await built()).focused, 'Rod 1');
    for (let j = 0; j < 10; j += 1) {
        for (let up = 0; up < 10 - j; up += 1) {
            await browser.press('ArrowUp');
        }
        await browser.press('ArrowRight');
    }
    for (let k = 1; k <= 10; k += 1) {
        await browser.press('Tab');
        await browser.type(String(k));
    }
    await browser.press('Tab');
    await browser.press('Enter');
    assert.deepEqual(pick(await built(), { marked: 0, over: 0 }), { marked: [], over: 55 });
}
