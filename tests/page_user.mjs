// A user at the page, for the page's browser tests: the page as packed, the
// browser that shows it, what the user does, and what the page shows them,
// read through the page's contract alone.
//   node TEST chromium|firefox|webkit PACKAGES TRANSCRIPTS [NAME...] [-- EMULATOR...]
import { readdirSync, readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { engine as start, until } from '../web/drive/browsers.mjs';

export const [engine, packages, transcripts, ...rest] = process.argv.slice(2);
export const packed = (ending) => `${packages}/${readdirSync(packages).find((file) => file.endsWith(ending))}`;
export const page = pathToFileURL(packed('-web.html')).href;
export const example = readFileSync(`${transcripts}/example-session.in`, 'utf8');
export const values = example.trimEnd().split('\n').filter((line) => /^\d+$/.test(line) && Number(line) <= 50);

// The browser under test; a test may swap in another for a while.
export const user = { browser: null };
before(async () => {
    user.browser = await start(engine);
});
after(() => user.browser?.close());
export const browser = new Proxy({}, { get: (_, name) => user.browser[name] });

// The one look at the page, as a user meets it. The beads are counted by the
// row where each is drawn, and those drawn faint, not yet read; a counter
// marked * grew.
export const look = () => browser.run(() => {
    const $ = (selector) => document.querySelector(selector);
    const texts = (selector, each = (node) => node.textContent) => [...document.querySelectorAll(selector)].map(each);
    const log = $('[role=log]');
    const rods = $('#beads .rods').getBoundingClientRect();
    // The rod that the step's frame is drawn on, of the 50.
    const current = $('#beads .current')?.getBoundingClientRect();
    const rows = Array(10).fill(0);
    let faint = 0;
    for (const bead of document.querySelectorAll('#beads .bead')) {
        const { top, height } = bead.getBoundingClientRect();
        rows[Math.round((top - rods.top) / height)] += 1;
        faint += bead.classList.contains('faint');
    }
    return {
        screen: log.textContent, status: log.dataset.exitStatus ?? null,
        waiting: 'reading' in log.dataset || 'exitStatus' in log.dataset || !$('#failure').hidden,
        shown: ['beads', 'source', 'end', 'ended', 'again', 'retype', 'failure', 'failed']
            .filter((id) => !$(`#${id}, [data-action=${id}]`).hidden),
        closed: [$('#line').disabled, $('#end').disabled], typed: $('#line').value, ended: $('#ended').textContent,
        failure: $('#failure').textContent, reason: $('#reason').textContent, notice: $('#notice').hidden ? '' : $('#notice').textContent,
        figure: { ...$('#beads').dataset }, moving: document.getAnimations().length, beads: rows.join(' '), faint,
        focused: document.activeElement.id || document.activeElement.dataset?.action,
        counts: texts('.row-count').join(' '), pile: $('.pile')?.textContent, reach: texts('.bead.reach').length,
        rod: current && Math.floor((current.x + current.width / 2 - rods.left) * 50 / rods.width),
        pressed: texts('[aria-pressed=true]', (button) => button.dataset.fall ?? button.dataset.action),
        text: texts('.as-entered, .as-fallen'), stderr: texts('[role=log] .stderr').join(''), announced: $('#said').textContent,
        said: $('.step-text').textContent, live: $('.step-text').getAttribute('aria-live'),
        lit: $('#source .lit')?.textContent.trim() ?? null, score: $('.score').textContent,
        disabled: texts('[aria-disabled=true]', (button) => button.dataset.action),
        values: $('.values').hidden ? [] : texts('.values tr', (tr) => texts(`.values tr:nth-child(${tr.rowIndex + 1}) > *`,
                                                   (cell) => cell.textContent + (cell.className === 'grew' ? '*' : '')).join(' ')),
    };
});
// The fields of a look that a row of a table names.
export const pick = (shown, wanted) => Object.fromEntries(Object.keys(wanted).map((key) => [key, shown[key]]));
export const lookUntil = (check, what, ms) => until(async () => {
    const shown = await look();
    return check(shown) && shown;
}, what, ms);
// A glance, quicker than a look, at the run alone: how long the screen is,
// whether the program waits, ended or failed, its status, and, where it
// reads, whether the caret is in the field.
const glance = () => browser.run(() => {
    const log = document.querySelector('[role=log]');
    const reading = 'reading' in log.dataset;
    return { length: log.textContent.length, status: log.dataset.exitStatus ?? null,
             waiting: reading || 'exitStatus' in log.dataset || !document.getElementById('failure').hidden,
             caret: !reading || document.activeElement === document.getElementById('line') };
});
const glanceUntil = (check, what) => until(async () => check(await glance()), what);
export const settled = async () => {
    await glanceUntil((run) => run.waiting, 'the program to wait, end or fail');
    return look();
};
// Once the page has brought an element into view, where it leaves one: 8
// pixels from the window's top, or from its bottom where it is shorter.
export const revealed = (selector) => until(() => browser.run((at) => {
    const { top, bottom } = document.querySelector(at).getBoundingClientRect();
    return Math.round(top) === 8 || Math.round(bottom) === innerHeight - 8;
}, selector), `${selector} brought into view`);
export const rested = (state) => lookUntil((shown) => shown.figure.state === state && !shown.moving, `the beads at rest, ${state}`);

// A user's session: each step, which echoes what it says, is taken once the
// program waits, and its echo noted with where the screen ended then. A
// page just opened puts the caret in the field a frame on: the user types
// once it is there.
export async function session(steps, ends = true) {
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

export const typeLine = (text) => ({ act: () => (text ? browser.type(text) : Promise.resolve()).then(browser.enter),
                               echo: `${text}\n` });
export const enter = { act: () => browser.enter(), echo: '\n' };
export const ctrlD = { act: () => browser.ctrlD(), echo: '' };
// Ctrl+D as the Greek layout gives it: the key where D is, called delta.
export const greekCtrlD = { echo: '', act: () => browser.run(() => document.getElementById('line').dispatchEvent(
    new KeyboardEvent('keydown', { key: 'δ', code: 'KeyD', ctrlKey: true, bubbles: true, cancelable: true }))) };
export const typeThen = (text, key = ctrlD) => ({ act: () => browser.type(text).then(key.act), echo: text });
// Lines put into the field at once, pasted or dropped: what is put in up to
// its last line break is typed, and echoed, a line each time the program
// waits; the page answers within a second.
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
export const clicks = (selector, times = 1) => browser.run((at, n) => {
    for (let i = 0; i < n; i += 1) {
        document.querySelector(at).click();
    }
}, selector, times);
export const choose = (selector, value = null) => browser.run((at, chosen) => {
    const list = document.querySelector(at);
    list.value = chosen ?? list.options[list.options.length - 1].value;
    list.dispatchEvent(new Event('change'));
}, selector, value);
export const focus = (selector) => browser.run((at) => document.querySelector(at).focus(), selector);
export const scrollTo = (selector, from = 0) => browser.run((at, by) =>
    scrollBy(0, document.querySelector(at).getBoundingClientRect().top - by), selector, from);
export const bringIntoView = (selector) => browser.run((at) => document.querySelector(at).scrollIntoView(), selector);
export async function reload() {
    await browser.run(() => {
        window.reloading = true;
        setTimeout(() => location.reload());
    });
    await until(() => browser.run(() => !window.reloading), 'the page reloaded');
}
export const back = () => browser.run(() => setTimeout(() => history.back()));
export const go = (address) => browser.run((to) => {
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
    .filter((labelled) => labelled.closest('[lang]').lang !== document.documentElement.lang).map((labelled) => labelled.ariaLabel));
// Where the first element that each selector finds is drawn in the window;
// and whether it is wholly in view, to the pixel: a box may end a fraction of
// one past the edge.
export const boxes = (...selectors) => browser.run((list) => list.map((at) =>
    document.querySelector(at)?.getBoundingClientRect().toJSON() ?? null), selectors);
export const inView = (...selectors) => browser.run((list) => list.map((at) => {
    const box = document.querySelector(at).getBoundingClientRect();
    return box.top >= 0 && box.left >= 0 && Math.floor(box.bottom) <= visualViewport.height &&
           Math.floor(box.right) <= visualViewport.width;
}), selectors);
// What an element holds: a property of the first that selector finds, or
// else its attribute; and a property of its computed style.
export const read = (selector, name) => browser.run((at, key) => {
    const element = document.querySelector(at);
    return key in element ? element[key] : element.getAttribute(key);
}, selector, name);
export const styled = (selector, name) => browser.run((at, key) => getComputedStyle(document.querySelector(at))[key],
                                                      selector, name);
// The focused element, and whether all of its text is selected, to copy.
export const selected = () => browser.run(() => {
    const { id, selectionStart, selectionEnd, value } = document.activeElement;
    return { id, whole: selectionEnd - selectionStart === value.length };
});

// The log apart from its echoes, the echoes' text, and how many of them
// stand anywhere but after a prompt.
export const echoes = () => browser.run(() => {
    const echoed = [...document.querySelectorAll('[role=log] .echo')];
    const log = document.querySelector('[role=log]').cloneNode(true);
    log.querySelectorAll('.echo').forEach((echo) => echo.remove());
    return { output: log.textContent, echoed: echoed.map((echo) => echo.textContent).join(''),
             astray: echoed.filter((echo) => !echo.previousSibling?.textContent.endsWith(': ')).length };
});
// Each line lit that is in view, to the pixel: whether its background sets
// it apart from its box's.
export const litInView = () => browser.run(() => [...document.querySelectorAll('.lit')].filter((line) => {
    const box = line.getBoundingClientRect();
    return box.height > 0 && box.top >= 0 && Math.floor(box.bottom) <= innerHeight;
}).map((line) => getComputedStyle(line).backgroundColor !== getComputedStyle(line.parentElement).backgroundColor));
// The figure clicked by script, and at once, before a frame is drawn: how
// many animations run, and its state.
export const clickedNow = (selector) => browser.run((at) => {
    document.querySelector(at).click();
    return { moving: document.getAnimations().length, state: document.getElementById('beads').dataset.state };
}, selector);
// The page's own words on the screen, as its text is read: all but the
// terminal and what is read out unseen, the switch, which names each
// language in its own, and the sort's file, code and variables, in C++;
// and its description.
export const ownWords = () => browser.run(() => {
    const left = document.body.cloneNode(true);
    left.querySelectorAll('#screen, #said, #language, .code, .file, .values th, .step-line, script').forEach((part) => part.remove());
    document.body.after(left);
    const text = left.innerText;
    left.remove();
    return `${text} ${document.querySelector('meta[name=description]').content}`;
});
// The lesson full screen, as a class sees it: the step; whether the focus
// stays in the lesson; the beads 20 pixels across at least, 18 on a screen
// under 1,280 wide, where the rows' values take their share; the code, the
// values and the step's words 16 pixels high at least, 24 on a screen 1,080
// high; and the lit line and those either side of it in the code's box.
export const projected = () => browser.run(() => {
    const box = (element) => element.getBoundingClientRect();
    const lit = document.querySelector('#source .lit');
    const code = box(document.querySelector('#source .code'));
    const font = Math.min(...['.code', '.values', '.step-text'].map((text) => parseFloat(getComputedStyle(document.querySelector(text))
        .fontSize)));
    return { at: document.getElementById('beads').dataset.at, kept: document.getElementById('lesson').contains(document.activeElement),
             beads: box(document.querySelector('.bead')).width >= (innerWidth < 1280 ? 18 : 20), text: font >= (innerHeight >= 1080 ? 24 : 16),
             lit: [lit.previousElementSibling, lit, lit.nextElementSibling].every((line) => box(line).top >= code.top &&
                                                                                  box(line).bottom <= code.bottom + 1) };
});
// Greek text that no element marked Greek holds, outside scripts.
export const greekUnmarked = () => browser.run(() => {
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const wrong = [];
    for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
        const greek = /\p{Script=Greek}/u.test(node.data);
        if (greek && node.parentElement.closest('[lang]').lang !== 'el' && !node.parentElement.closest('script, noscript')) {
            wrong.push(node.data.slice(0, 40));
        }
    }
    return wrong;
});
// A pressed button is filled and marked, a focused one ringed; each mark at
// least 3:1 against the page, and the two unlike each other.
export const marks = () => browser.run(() => {
    const luminance = (color) => color.match(/[\d.]+/g).slice(0, 3).map((c) => c / 255)
        .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
        .reduce((sum, c, n) => sum + c * [0.2126, 0.7152, 0.0722][n], 0);
    const contrast = (a, b) => Math.round(10 * (Math.max(luminance(a), luminance(b)) + 0.05) /
                                          (Math.min(luminance(a), luminance(b)) + 0.05)) / 10;
    const page = getComputedStyle(document.documentElement).backgroundColor;
    const style = (selector) => getComputedStyle(document.querySelector(selector));
    const [pressed, unpressed, focused] = ['[aria-pressed=true]', '[aria-pressed=false]', ':focus'].map(style);
    return { fill: pressed.backgroundColor !== unpressed.backgroundColor && contrast(pressed.backgroundColor, page) >= 3,
             ring: focused.outlineStyle === 'solid' && parseFloat(focused.outlineWidth) >= 2 && contrast(focused.outlineColor, page) >= 3 &&
                   focused.outlineColor !== pressed.backgroundColor && pressed.outlineStyle === 'none' };
});
// axe-core, from its source: the rules broken, and the contrasts that it
// could not decide, each with where, within a context.
export async function audit(axe, within) {
    await browser.run(axe);
    return browser.run(async (context) => {
        const results = await window.axe.run({ include: [['html']], ...context }, { resultTypes: ['violations', 'incomplete'] });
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
// how long after.
export const noteClicks = () => browser.run(() => {
    const inView = (box) => box.height > 0 && box.top >= 0 && Math.floor(box.bottom) <= innerHeight;
    window.clicks = [];
    addEventListener('click', (event) => {
        const [lit, values, figure] = ['#source .lit', '.values', '#beads'].map((selector) => document.querySelector(selector)
            ?.getBoundingClientRect());
        const half = (Math.min(figure.bottom, innerHeight) - Math.max(figure.top, 0)) / figure.height >= 0.5;
        window.clicks.push([event.target.closest('[data-action]')?.dataset.action, document.getElementById('beads').dataset.at,
                            scrollY, Boolean(lit && inView(lit) && inView(values) && half)].join(' '));
    });
});
export const noted = () => browser.run(() => window.clicks);
export const watchFall = () => browser.run(() => {
    const figure = document.getElementById('beads');
    new MutationObserver(() => {
        const box = figure.getBoundingClientRect();
        window.entered ??= figure.dataset.state === 'entered' ? performance.now() : undefined;
        window.seen ??= figure.dataset.state === 'fallen' ?
            (Math.min(box.bottom, innerHeight) - Math.max(box.top, 0)) / box.height : undefined;
        window.paused ??= window.seen && performance.now() - window.entered;
    }).observe(figure, { attributeFilter: ['data-state'] });
});
export const fall = () => browser.run(() => ({ seen: window.seen, paused: window.paused }));
// A user scrolling, a wheel each 100 ms from now on; and, a frame on, once
// Firefox has rounded the scroll to a pixel, how many wheels so far and the
// window's scroll.
export const keepScrolling = () => browser.run(() => setInterval(() => {
    window.wheels = (window.wheels ?? 0) + 1;
    dispatchEvent(new WheelEvent('wheel'));
}, 100));
export const wheeled = () => browser.run(() => new Promise((resolve) => requestAnimationFrame(() =>
    requestAnimationFrame(() => resolve({ wheels: window.wheels ?? 0, scroll: scrollY })))));

// The fall built by hand, as a user sees it: each rod's pile, what a check
// marked, by its label, the score, the program's beads over the drawing,
// whether the whole task is in view, what has the focus, and where each
// row's field stands; and where a pointer sets a rod's pile, at the middle
// of that row on the rod, or beside it by so many pixels.
export const built = () => browser.run(() => {
    const rods = document.querySelector('.build-rods');
    const [box, task] = [rods, document.getElementById('build')].map((element) => element.getBoundingClientRect());
    return { piles: [...rods.querySelectorAll('[role=slider]')].map((rod) => Number(rod.dataset.height)),
             marked: [...document.querySelectorAll('#beads [aria-invalid=true]')].map((marked) => marked.ariaLabel),
             score: document.querySelector('.build-score').textContent, over: rods.querySelectorAll('.over').length,
             rods: box.toJSON(), seen: box.top >= 0 && task.bottom <= innerHeight,
             focused: document.activeElement.ariaLabel ?? document.activeElement.id,
             fields: [...document.querySelectorAll('.row-fields input')].map((field) => JSON.stringify(field.getBoundingClientRect())) };
});
export const pointAt = ({ rods }, j, height, aside = 0) => ({ x: rods.left + (j + 0.5) * rods.width / 50 + aside,
                                                              y: rods.bottom - (height - 0.5) * rods.height / 10 });
// Each row's count typed in its field, from the top.
export const countRows = (counts) => browser.run((typed) => document.querySelectorAll('.row-fields input').forEach((field, k) => {
    field.value = typed[k];
    field.dispatchEvent(new Event('input', { bubbles: true }));
}), counts.map(String));
