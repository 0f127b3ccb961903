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
// whether the program waits, ended or failed, and its status.
const glance = () => browser.run(() => {
    const log = document.querySelector('[role=log]');
    return { length: log.textContent.length, status: log.dataset.exitStatus ?? null,
             waiting: 'reading' in log.dataset || 'exitStatus' in log.dataset || !document.getElementById('failure').hidden };
});
const glanceUntil = (check, what) => until(async () => check(await glance()), what);
export const settled = async () => {
    await glanceUntil((run) => run.waiting, 'the program to wait, end or fail');
    return look();
};
export const rested = (state) => lookUntil((shown) => shown.figure.state === state && !shown.moving, `the beads at rest, ${state}`);

// A user's session: each step, which echoes what it says, is taken once the
// program waits, and its echo noted with where the screen ended then.
export async function session(steps, ends = true) {
    const echoes = [];
    await glanceUntil((run) => run.waiting, 'the program to wait');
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


// The fall built by hand, as a user sees it: each rod's pile, what a check
// marked, by its label, the score, the program's beads over the drawing,
// where the task stands on the screen, and what has the focus; and where a
// pointer sets a rod's pile, at the middle of that row on the rod.
export const built = () => browser.run(() => {
    const task = document.getElementById('build');
    const box = task.querySelector('.build-rods').getBoundingClientRect();
    return { piles: [...task.querySelectorAll('[role=slider]')].map((rod) => Number(rod.dataset.height)),
             marked: [...task.querySelectorAll('[aria-invalid=true]')].map((marked) => marked.ariaLabel),
             score: task.querySelector('.build-score').textContent, over: task.querySelectorAll('.over').length,
             rods: box.toJSON(), seen: task.getBoundingClientRect().bottom <= innerHeight && task.getBoundingClientRect().top >= 0,
             focused: document.activeElement.ariaLabel ?? document.activeElement.id };
});
export const pointAt = ({ rods }, j, height) => ({ x: rods.left + (j + 0.5) * rods.width / 50, y: rods.bottom - (height - 0.5) * rods.height / 10 });
// Each row's count typed in its field, from the top.
export const countRows = (counts) => browser.run((typed) => document.querySelectorAll('#build .row-fields input').forEach((field, k) => {
    field.value = typed[k];
    field.dispatchEvent(new Event('input', { bubbles: true }));
}), counts.map(String));
