// A user at the page, for the page's browser tests: the page as packed, the
// browser that shows it, what the user does, and what the page shows them,
// read through the page's contract alone.
//   node TEST chromium|firefox|webkit PACKAGES TRANSCRIPTS [NAME...] [-- EMULATOR...]
import { readdirSync, readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { engine as start, until } from './browsers.mjs';

/** @typedef {import('./browsers.mjs').Driver} Driver @typedef {import('./browsers.mjs').PuppeteerDriver} PuppeteerDriver */
/**
 * Where an element is drawn in the window, as its box's JSON has it.
 * @typedef {{ x: number, y: number, width: number, height: number, top: number, right: number, bottom: number,
 *     left: number }} Box
 */
/**
 * A step of a user's session: what the user does, what the screen echoes,
 * and whether it was put in at once.
 * @typedef {{ act: () => Promise<unknown>, echo: string, pasted?: boolean }} Step
 */

export const [engine, packages, transcripts, ...rest] = process.argv.slice(2);
/** @param {string} ending */
export const packed = (ending) => `${packages}/${readdirSync(packages).find((file) => file.endsWith(ending))}`;
export const page = pathToFileURL(packed('-web.html')).href;
export const example = readFileSync(`${transcripts}/example-session.in`, 'utf8');
export const values = example.trimEnd().split('\n').filter((line) => /^\d+$/.test(line) && Number(line) <= 50);

// The browser under test; a test may swap in another for a while, of
// Chromium or Firefox.
/** @type {{ browser: Driver | PuppeteerDriver | null }} */
export const user = { browser: null };
before(async () => {
    user.browser = await start(/** @type {Parameters<typeof start>[0]} */ (engine));
});
after(() => user.browser?.close());
export const browser = /** @type {Driver} */ (new Proxy({}, {
    get: (_, name) => /** @type {Record<string | symbol, unknown>} */ (user.browser)[name],
}));

// The one look at the page, as a user meets it. The beads are counted by the
// row where each is drawn, and those drawn faint, not yet read; a counter
// marked * grew.
/**
 * @typedef {{ screen: string, status: string | null, waiting: boolean, shown: string[], closed: boolean[], typed: string,
 *     ended: string, failure: string, reason: string, notice: string, figure: Record<string, string>, moving: number,
 *     beads: string, faint: number, focused: string | undefined, counts: string, pile: string | undefined, reach: number,
 *     rod: number | undefined, pressed: (string | undefined)[], text: string[], stderr: string, announced: string,
 *     said: string, live: string | null, lit: string | null, score: string, disabled: (string | undefined)[],
 *     values: string[] }} Look
 */
export const look = () => browser.run(() => {
    const $ = (/** @type {string} */ selector) => /** @type {HTMLElement} */ (document.querySelector(selector));
    /** @template {HTMLElement} E @param {string} selector @param {(node: E) => string | null | undefined} [each] */
    const texts = (selector, each = (node) => node.textContent) =>
        [.../** @type {NodeListOf<E>} */ (document.querySelectorAll(selector))].map(each);
    const log = $('[role=log]');
    const rods = $('#beads .rods').getBoundingClientRect();
    // The rod that the step's frame is drawn on, of the 50.
    const current = /** @type {HTMLElement | null} */ ($('#beads .current'))?.getBoundingClientRect();
    /** @type {number[]} */
    const rows = Array(10).fill(0);
    let faint = 0;
    for (const bead of document.querySelectorAll('#beads .bead')) {
        const { top, height } = bead.getBoundingClientRect();
        rows[Math.round((top - rods.top) / height)] += 1;
        faint += Number(bead.classList.contains('faint'));
    }
    return /** @type {Look} */ ({
        screen: log.textContent, status: log.dataset.exitStatus ?? null,
        waiting: 'reading' in log.dataset || 'exitStatus' in log.dataset || !$('#failure').hidden,
        shown: ['beads', 'source', 'end', 'ended', 'again', 'retype', 'failure', 'failed']
            .filter((id) => !$(`#${id}, [data-action=${id}]`).hidden),
        closed: [/** @type {HTMLInputElement} */ ($('#line')).disabled, /** @type {HTMLButtonElement} */ ($('#end')).disabled],
        typed: /** @type {HTMLInputElement} */ ($('#line')).value, ended: $('#ended').textContent,
        failure: $('#failure').textContent, reason: $('#reason').textContent, notice: $('#notice').hidden ? '' : $('#notice').textContent,
        figure: { ...$('#beads').dataset }, moving: document.getAnimations().length, beads: rows.join(' '), faint,
        focused: /** @type {HTMLElement} */ (document.activeElement).id ||
                 /** @type {HTMLElement} */ (document.activeElement).dataset?.action,
        counts: texts('.row-count').join(' '), pile: /** @type {HTMLElement | null} */ ($('.pile'))?.textContent,
        reach: texts('.bead.reach').length,
        rod: current && Math.floor((current.x + current.width / 2 - rods.left) * 50 / rods.width),
        pressed: texts('[aria-pressed=true]', (button) => button.dataset.fall ?? button.dataset.action),
        text: texts('.as-entered, .as-fallen'), stderr: texts('[role=log] .stderr').join(''), announced: $('#said').textContent,
        said: $('.step-text').textContent, live: $('.step-text').getAttribute('aria-live'),
        lit: /** @type {{ textContent: string } | null} */ ($('#source .lit'))?.textContent.trim() ?? null,
        score: $('.score').textContent,
        disabled: texts('[aria-disabled=true]', (button) => button.dataset.action),
        values: $('.values').hidden ? [] : texts('.values tr', (/** @type {HTMLTableRowElement} */ tr) =>
            texts(`.values tr:nth-child(${tr.rowIndex + 1}) > *`,
                  (cell) => cell.textContent + (cell.className === 'grew' ? '*' : '')).join(' ')),
    });
});
// The fields of a look that a row of a table names.
/** @template {object} T @param {T} shown @param {object} wanted */
export const pick = (shown, wanted) => /** @type {Partial<T>} */ (Object.fromEntries(Object.keys(wanted).map((key) => [key,
    /** @type {Record<string, unknown>} */ (shown)[key]])));
// A look once check() is true of it, which until() gives only then.
/** @param {(shown: Look) => boolean} check @param {string} what @param {number} [ms] */
export const lookUntil = (check, what, ms) => /** @type {Promise<Look>} */ (until(async () => {
    const shown = await look();
    return check(shown) && shown;
}, what, ms));
// A glance, quicker than a look, at the run alone: how long the screen is,
// whether the program waits, ended or failed, its status, and, where it
// reads, whether the caret is in the field.
const glance = () => browser.run(() => {
    const log = /** @type {HTMLElement} */ (document.querySelector('[role=log]'));
    const reading = 'reading' in log.dataset;
    return { length: /** @type {string} */ (log.textContent).length, status: log.dataset.exitStatus ?? null,
             waiting: reading || 'exitStatus' in log.dataset ||
                      !/** @type {HTMLElement} */ (document.getElementById('failure')).hidden,
             caret: !reading || document.activeElement === document.getElementById('line') };
});
// It waits while the screen grows, as with a long input on a loaded machine,
// and fails once it has not grown for 30 s.
/** @template T @param {(run: Awaited<ReturnType<typeof glance>>) => T} check @param {string} what */
function glanceUntil(check, what) {
    let [length, since] = [-1, Date.now()];
    return until(async () => {
        const run = await glance();
        [length, since] = run.length === length ? [length, since] : [run.length, Date.now()];
        assert.ok(Date.now() - since < 30000, `${what}: the screen stood still for 30 s`);
        return check(run);
    }, what, Infinity);
}
export const settled = async () => {
    await glanceUntil((run) => run.waiting, 'the program to wait, end or fail');
    return look();
};
// Once the page has brought an element into view, where it leaves one: 8
// pixels from the window's top, or from its bottom where it is shorter.
export const revealed = (/** @type {string} */ selector) => until(() => browser.run((at) => {
    const { top, bottom } = /** @type {Element} */ (document.querySelector(at)).getBoundingClientRect();
    return Math.round(top) === 8 || Math.round(bottom) === innerHeight - 8;
}, selector), `${selector} brought into view`);
/** @param {string} state */
export const rested = (state) => lookUntil((shown) => shown.figure.state === state && !shown.moving, `the beads at rest, ${state}`);

// A user's session: each step, which echoes what it says, is taken once the
// program waits, and its echo noted with where the screen ended then. A
// page just opened puts the caret in the field a frame on: the user types
// once it is there.
/** @typedef {{ at: number, text: string, pasted: boolean }} Echo @typedef {Look & { echoes: Echo[] }} Session */
/** @param {Step[]} steps @returns {Promise<Session>} */
export async function session(steps, ends = true) {
    /** @type {Echo[]} */
    const echoes = [];
    await glanceUntil((run) => run.waiting && run.caret, 'the program to wait, the caret in the field');
    for (const { act, echo, pasted = false } of steps) {
        const { length } = await glance();
        await act();
        echoes.push({ at: length, text: echo, pasted });
        await glanceUntil((run) => run.waiting, 'the program to wait, end or fail');
    }
    await glanceUntil((run) => !ends || run.status !== null, 'the program to end');
    return { ...await look(), echoes };
}

/** @param {string} text */
export const typeLine = (text) => ({ act: () => (text ? browser.type(text) : Promise.resolve()).then(browser.enter),
                               echo: `${text}\n` });
export const enter = { act: () => browser.enter(), echo: '\n' };
export const ctrlD = { act: () => browser.ctrlD(), echo: '' };
// Ctrl+D as the Greek layout gives it: the key where D is, called delta.
export const greekCtrlD = { echo: '', act: () => browser.run(() => /** @type {HTMLElement} */ (document.getElementById('line'))
    .dispatchEvent(new KeyboardEvent('keydown', { key: 'δ', code: 'KeyD', ctrlKey: true, bubbles: true, cancelable: true }))) };
/** @param {string} text @param {Step} [key] */
export const typeThen = (text, key = ctrlD) => ({ act: () => browser.type(text).then(key.act), echo: text });
// Lines put into the field at once, pasted or dropped: what is put in up to
// its last line break is typed, and echoed, a line each time the program
// waits; the page answers within a second.
/** @param {string} text @param {'paste' | 'drop'} [how] @returns {Step} */
export function insert(text, how = 'paste') {
    const act = async () => {
        await browser[how]('#line', text);
        const asked = performance.now();
        await browser.run(() => 0);
        assert.ok(performance.now() - asked < 1000, 'the page did not answer within a second');
    };
    const lines = text.replace(/\r\n?/g, '\n');
    return { act, echo: lines.slice(0, lines.lastIndexOf('\n') + 1), pasted: true };
}

// What a user does besides typing: clicks, quicker than a pointer's, by
// script; a choice in a list, its last option where none is named; the focus
// put on an element; the window scrolled to put an element's top that far
// from its own, or scrolled as the element asks, the course's page too for
// a frame; the browser's reload, once the page is new, its Back, and an
// address followed; and full screen left.
export const clicks = (/** @type {string} */ selector, times = 1) => browser.run((at, n) => {
    for (let i = 0; i < n; i += 1) {
        /** @type {HTMLElement} */ (document.querySelector(at)).click();
    }
}, selector, times);
// Clicks until the figure carries these data attributes, a step at a time.
/** @param {string} selector @param {Record<string, string>} wanted */
export const clicksUntil = (selector, wanted) => browser.run((at, marks) => {
    const figure = /** @type {HTMLElement} */ (document.getElementById('beads'));
    const there = () => Object.entries(marks).every(([name, value]) => figure.dataset[name] === value);
    for (let n = 0; n < 200 && !there(); n += 1) {
        /** @type {HTMLElement} */ (document.querySelector(at)).click();
    }
}, selector, wanted);
// Played from the start, the median time between the first five steps, in
// ms, by the page's clock; then paused.
export const played = () => browser.run(() => /** @type {Promise<number>} */ (new Promise((resolve) => {
    const [figure, play] = /** @type {HTMLElement[]} */ ([document.getElementById('beads'),
                                                          document.querySelector('[data-action=play]')]);
    /** @type {number[]} */
    const times = [];
    const watching = new MutationObserver(() => {
        times.push(performance.now());
        if (times.length === 6) {
            watching.disconnect();
            play.click();
            resolve(times.slice(1).map((time, n) => time - times[n]).sort((a, b) => a - b)[2]);
        }
    });
    /** @type {HTMLElement} */ (document.querySelector('[data-action=start]')).click();
    watching.observe(figure, { attributeFilter: ['data-at'] });
    play.click();
})));
/** @param {string} selector @param {string | null} [value] */
export const choose = (selector, value = null) => browser.run((at, chosen) => {
    const list = /** @type {HTMLSelectElement} */ (document.querySelector(at));
    list.value = chosen ?? list.options[list.options.length - 1].value;
    list.dispatchEvent(new Event('change'));
}, selector, value);
export const focus = (/** @type {string} */ selector) => browser.run((at) =>
    /** @type {HTMLElement} */ (document.querySelector(at)).focus(), selector);
export const scrollTo = (/** @type {string} */ selector, from = 0) => browser.run((at, by) =>
    scrollBy(0, /** @type {Element} */ (document.querySelector(at)).getBoundingClientRect().top - by), selector, from);
export const bringIntoView = (/** @type {string} */ selector) => browser.run((at) =>
    /** @type {Element} */ (document.querySelector(at)).scrollIntoView(), selector);
// The page's window, with a mark that a reload clears.
/** @typedef {Window & { reloading?: boolean }} Reloading */
export async function reload() {
    await browser.run(() => {
        /** @type {Reloading} */ (window).reloading = true;
        setTimeout(() => location.reload());
    });
    await until(() => browser.run(() => !/** @type {Reloading} */ (window).reloading), 'the page reloaded');
}
export const back = () => browser.run(() => setTimeout(() => history.back()));
export const go = (/** @type {string} */ address) => browser.run((to) => {
    location.href = to;
}, address);
export const leaveFullScreen = () => browser.run(() => document.exitFullscreen());

// The page as the browser holds it: its address's fragment, and how many
// entries its history holds, its language, the window's size and scroll,
// whether it scrolls sideways, what stands full screen, whether the user
// has acted in it, and whether it stands framed.
export const where = () => browser.run(() => ({
    address: location.hash, history: history.length, lang: document.documentElement.lang, width: innerWidth, height: innerHeight,
    scroll: scrollY, sideways: document.documentElement.scrollWidth > innerWidth, full: document.fullscreenElement?.id ?? null,
    acted: navigator.userActivation?.hasBeenActive, framed: document.documentElement.hasAttribute('data-framed'),
}));
// Where scripts cannot run: the words on the screen, and how many controls
// stand there. Labels whose language is not the page's, and where their
// element stands.
export const withoutScripts = () => browser.run(() => [document.body.innerText.trim().split(/\n+/),
    [...document.querySelectorAll('button, select, input, textarea')].filter((control) => control.checkVisibility()).length]);
export const labelsUnmarked = () => browser.run(() => [...document.querySelectorAll('[aria-label]')]
    .filter((labelled) => /** @type {HTMLElement} */ (labelled.closest('[lang]')).lang !== document.documentElement.lang)
    .map((labelled) => labelled.ariaLabel));
// Where the first element that each selector finds is drawn in the window;
// and whether it is wholly in view, to the pixel: a box may end a fraction of
// one past the edge.
export const boxes = (/** @type {string[]} */ ...selectors) => browser.run((list) => list.map((at) =>
    /** @type {Box | undefined} */ (document.querySelector(at)?.getBoundingClientRect().toJSON()) ?? null), selectors);
export const inView = (/** @type {string[]} */ ...selectors) => browser.run((list) => list.map((at) => {
    const box = /** @type {Element} */ (document.querySelector(at)).getBoundingClientRect();
    return box.top >= 0 && box.left >= 0 && Math.floor(box.bottom) <= /** @type {VisualViewport} */ (visualViewport).height &&
           Math.floor(box.right) <= /** @type {VisualViewport} */ (visualViewport).width;
}), selectors);
// What an element holds: a property of the first that selector finds, or
// else its attribute, of whatever type; and a property of its computed
// style.
/** @param {string} selector @param {string} name */
export const read = (selector, name) => browser.run((at, key) => {
    const element = /** @type {Element} */ (document.querySelector(at));
    return key in element ? /** @type {Element & Record<string, unknown>} */ (element)[key] : element.getAttribute(key);
}, selector, name);
/** @template {keyof CSSStyleDeclaration} K @param {string} selector @param {K} name */
export const styled = (selector, name) => browser.run((at, key) =>
    getComputedStyle(/** @type {Element} */ (document.querySelector(at)))[key], selector, name);
// An element's text as it is seen, what is hidden left out.
/** @param {string} selector */
export const seen = (selector) => browser.run((at) => /** @type {HTMLElement} */ (document.querySelector(at)).innerText, selector);
// The focused element, and whether all of its text is selected, to copy.
export const selected = () => browser.run(() => {
    const { id, selectionStart, selectionEnd, value } = /** @type {HTMLInputElement} */ (document.activeElement);
    return { id, whole: /** @type {number} */ (selectionEnd) - /** @type {number} */ (selectionStart) === value.length };
});

// The log apart from its echoes, the echoes' text, and how many of them
// stand anywhere but after a prompt.
export const echoes = () => browser.run(() => {
    const echoed = [...document.querySelectorAll('[role=log] .echo')];
    const log = /** @type {Element} */ (/** @type {Element} */ (document.querySelector('[role=log]')).cloneNode(true));
    log.querySelectorAll('.echo').forEach((echo) => echo.remove());
    return { output: log.textContent, echoed: echoed.map((echo) => echo.textContent).join(''),
             astray: echoed.filter((echo) =>
                 !/** @type {{ textContent: string } | null} */ (echo.previousSibling)?.textContent.endsWith(': ')).length };
});
// Each line lit that is in view, to the pixel: whether its background sets
// it apart from its box's.
export const litInView = () => browser.run(() => [...document.querySelectorAll('.lit')].filter((line) => {
    const box = line.getBoundingClientRect();
    return box.height > 0 && box.top >= 0 && Math.floor(box.bottom) <= innerHeight;
}).map((line) => getComputedStyle(line).backgroundColor !==
                 getComputedStyle(/** @type {Element} */ (line.parentElement)).backgroundColor));
// The figure clicked by script, and at once, before a frame is drawn: how
// many animations run, and its state.
export const clickedNow = (/** @type {string} */ selector) => browser.run((at) => {
    /** @type {HTMLElement} */ (document.querySelector(at)).click();
    return { moving: document.getAnimations().length,
             state: /** @type {HTMLElement} */ (document.getElementById('beads')).dataset.state };
}, selector);
// The page's own words on the screen, as its text is read: all but the
// terminal and what is read out unseen, the switch, which names each
// language in its own, and the sort's file, code and variables, in C++;
// and its description.
export const ownWords = () => browser.run(() => {
    const left = /** @type {HTMLElement} */ (document.body.cloneNode(true));
    left.querySelectorAll('#screen, #said, #language, .code, .file, .values th, .step-line, script').forEach((part) => part.remove());
    document.body.after(left);
    const text = left.innerText;
    left.remove();
    return `${text} ${/** @type {HTMLMetaElement} */ (document.querySelector('meta[name=description]')).content}`;
});
// The lesson full screen, as a class sees it: the step; whether the focus
// stays in the lesson; the beads 20 pixels across at least, 18 on a screen
// under 1,280 wide, where the rows' values take their share; the code, the
// values and the step's words 16 pixels high at least, 24 on a screen 1,080
// high; and the lit line and those either side of it in the code's box.
export const projected = () => browser.run(() => {
    const box = (/** @type {Element} */ element) => element.getBoundingClientRect();
    const lit = /** @type {Element} */ (document.querySelector('#source .lit'));
    const code = box(/** @type {Element} */ (document.querySelector('#source .code')));
    const font = Math.min(...['.code', '.values', '.step-text'].map((text) =>
        parseFloat(getComputedStyle(/** @type {Element} */ (document.querySelector(text))).fontSize)));
    return { at: /** @type {HTMLElement} */ (document.getElementById('beads')).dataset.at,
             kept: /** @type {HTMLElement} */ (document.getElementById('lesson')).contains(document.activeElement),
             beads: box(/** @type {Element} */ (document.querySelector('.bead'))).width >= (innerWidth < 1280 ? 18 : 20),
             text: font >= (innerHeight >= 1080 ? 24 : 16),
             lit: /** @type {Element[]} */ ([lit.previousElementSibling, lit, lit.nextElementSibling])
                 .every((line) => box(line).top >= code.top && box(line).bottom <= code.bottom + 1) };
});
// Greek text that no element marked Greek holds, outside scripts. Each text
// of the body stands in an element, within the page's, which has a language.
/** @typedef {Text & { parentElement: Element }} Placed */
export const greekUnmarked = () => browser.run(() => {
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    /** @type {string[]} */
    const wrong = [];
    for (let node = /** @type {Placed | null} */ (walker.nextNode()); node !== null;
         node = /** @type {Placed | null} */ (walker.nextNode())) {
        const greek = /\p{Script=Greek}/u.test(node.data);
        if (greek && /** @type {HTMLElement} */ (node.parentElement.closest('[lang]')).lang !== 'el' &&
            !node.parentElement.closest('script, noscript')) {
            wrong.push(node.data.slice(0, 40));
        }
    }
    return wrong;
});
// A pressed button is filled and marked, a focused one ringed; each mark at
// least 3:1 against the page, and the two unlike each other.
export const marks = () => browser.run(() => {
    const luminance = (/** @type {string} */ color) => /** @type {RegExpMatchArray} */ (color.match(/[\d.]+/g)).slice(0, 3)
        .map((c) => Number(c) / 255)
        .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
        .reduce((sum, c, n) => sum + c * [0.2126, 0.7152, 0.0722][n], 0);
    /** @param {string} a @param {string} b */
    const contrast = (a, b) => Math.round(10 * (Math.max(luminance(a), luminance(b)) + 0.05) /
                                          (Math.min(luminance(a), luminance(b)) + 0.05)) / 10;
    const page = getComputedStyle(document.documentElement).backgroundColor;
    const style = (/** @type {string} */ selector) => getComputedStyle(/** @type {Element} */ (document.querySelector(selector)));
    const [pressed, unpressed, focused] = ['[aria-pressed=true]', '[aria-pressed=false]', ':focus'].map(style);
    return { fill: pressed.backgroundColor !== unpressed.backgroundColor && contrast(pressed.backgroundColor, page) >= 3,
             ring: focused.outlineStyle === 'solid' && parseFloat(focused.outlineWidth) >= 2 && contrast(focused.outlineColor, page) >= 3 &&
                   focused.outlineColor !== pressed.backgroundColor && pressed.outlineStyle === 'none' };
});
// axe-core, from its source: the rules broken, and the contrasts that it
// could not decide, each with where, within a context.
/** @typedef {Window & { axe: typeof import('axe-core') }} Audited */
/** @param {string} axe @param {{ exclude?: string[][] }} within */
export async function audit(axe, within) {
    await browser.run(axe);
    return browser.run(async (context) => {
        const results = await /** @type {Audited} */ (/** @type {unknown} */ (window)).axe
            .run({ include: [['html']], ...context }, { resultTypes: ['violations', 'incomplete'] });
        /** @param {import('axe-core').Result[]} rules */
        const where = (rules) => rules.flatMap((rule) => rule.nodes.map((node) => `${rule.id} ${node.target}`));
        return { violations: where(results.violations),
                 undecided: where(results.incomplete.filter((rule) => rule.id === 'color-contrast')) };
    }, within);
}

// What the page does from now on, as it does it: each click as the page
// takes it, the action clicked, the step that the figure is at, the
// window's scroll, and whether the lit line, the values above the source and
// half the figure are in view; and the fall, when the beads are drawn as
// entered, and how much of the figure is in view as they start to fall, and
// how long after. The page's window keeps the clicks, and the times and
// the share in view, as they come.
/**
 * @typedef {Window & { clicks: string[] }} Clicks
 * @typedef {Window & { entered?: number | undefined, seen?: number | undefined, paused?: number | undefined }} Fall
 */
export const noteClicks = () => browser.run(() => {
    const inView = (/** @type {DOMRect} */ box) => box.height > 0 && box.top >= 0 && Math.floor(box.bottom) <= innerHeight;
    /** @type {Clicks} */ (/** @type {unknown} */ (window)).clicks = [];
    addEventListener('click', (event) => {
        // The source's lit line is there only at a step; the rest stand.
        const [lit, values, figure] = /** @type {[DOMRect | undefined, DOMRect, DOMRect]} */ (
            ['#source .lit', '.values', '#beads'].map((selector) => document.querySelector(selector)?.getBoundingClientRect()));
        const half = (Math.min(figure.bottom, innerHeight) - Math.max(figure.top, 0)) / figure.height >= 0.5;
        /** @type {Clicks} */ (/** @type {unknown} */ (window)).clicks.push([
            /** @type {HTMLElement | null} */ (/** @type {Element} */ (event.target).closest('[data-action]'))?.dataset.action,
            /** @type {HTMLElement} */ (document.getElementById('beads')).dataset.at,
            scrollY, Boolean(lit && inView(lit) && inView(values) && half)].join(' '));
    });
});
export const noted = () => browser.run(() => /** @type {Clicks} */ (/** @type {unknown} */ (window)).clicks);
export const watchFall = () => browser.run(() => {
    const figure = /** @type {HTMLElement} */ (document.getElementById('beads'));
    new MutationObserver(() => {
        const box = figure.getBoundingClientRect();
        /** @type {Fall} */ (window).entered ??= figure.dataset.state === 'entered' ? performance.now() : undefined;
        /** @type {Fall} */ (window).seen ??= figure.dataset.state === 'fallen' ?
            (Math.min(box.bottom, innerHeight) - Math.max(box.top, 0)) / box.height : undefined;
        /** @type {Fall} */ (window).paused ??= /** @type {Fall} */ (window).seen &&
            performance.now() - /** @type {number} */ (/** @type {Fall} */ (window).entered);
    }).observe(figure, { attributeFilter: ['data-state'] });
});
// Read once the beads have fallen, and both are noted.
/** @typedef {Window & { seen: number, paused: number }} Fallen */
export const fall = () => browser.run(() => ({ seen: /** @type {Fallen} */ (/** @type {unknown} */ (window)).seen,
                                               paused: /** @type {Fallen} */ (/** @type {unknown} */ (window)).paused }));
// A user scrolling, a wheel each 100 ms from now on; and, a frame on, once
// Firefox has rounded the scroll to a pixel, how many wheels so far and the
// window's scroll.
/** @typedef {Window & { wheels?: number }} Wheels */
export const keepScrolling = () => browser.run(() => setInterval(() => {
    /** @type {Wheels} */ (window).wheels = (/** @type {Wheels} */ (window).wheels ?? 0) + 1;
    dispatchEvent(new WheelEvent('wheel'));
}, 100));
export const wheeled = () => browser.run(() => /** @type {Promise<{ wheels: number, scroll: number }>} */ (
    new Promise((resolve) => requestAnimationFrame(() =>
        requestAnimationFrame(() => resolve({ wheels: /** @type {Wheels} */ (window).wheels ?? 0, scroll: scrollY }))))));

// The fall built by hand, as a user sees it: each rod's pile, what a check
// marked, by its label, the score, the program's beads over the drawing,
// whether the whole task is in view, what has the focus, and where each
// row's field stands; and where a pointer sets a rod's pile, at the middle
// of that row on the rod, or beside it by so many pixels.
export const built = () => browser.run(() => {
    const rods = /** @type {Element} */ (document.querySelector('.build-rods'));
    const [box, task] = /** @type {Element[]} */ ([rods, document.getElementById('build')])
        .map((element) => element.getBoundingClientRect());
    return { piles: [.../** @type {NodeListOf<HTMLElement>} */ (rods.querySelectorAll('[role=slider]'))]
                 .map((rod) => Number(rod.dataset.height)),
             marked: [...document.querySelectorAll('#beads [aria-invalid=true]')].map((marked) => marked.ariaLabel),
             score: /** @type {string} */ (/** @type {Element} */ (document.querySelector('.build-score')).textContent),
             over: rods.querySelectorAll('.over').length, rods: /** @type {Box} */ (box.toJSON()),
             seen: box.top >= 0 && task.bottom <= innerHeight,
             focused: /** @type {Element} */ (document.activeElement).ariaLabel ??
                      /** @type {Element} */ (document.activeElement).id,
             fields: [...document.querySelectorAll('.row-fields input')].map((field) => JSON.stringify(field.getBoundingClientRect())) };
});
/** @param {{ rods: Box }} task @param {number} j @param {number} height */
export const pointAt = ({ rods }, j, height, aside = 0) => ({ x: rods.left + (j + 0.5) * rods.width / 50 + aside,
                                                              y: rods.bottom - (height - 0.5) * rods.height / 10 });
// Each row's count typed in its field, from the top.
/** @param {(number | string)[]} counts */
export const countRows = (counts) => browser.run((typed) => /** @type {NodeListOf<HTMLInputElement>} */ (document
    .querySelectorAll('.row-fields input')).forEach((field, k) => {
    field.value = typed[k];
    field.dispatchEvent(new Event('input', { bubbles: true }));
}), counts.map(String));
