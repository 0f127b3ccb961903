// Measures the figures of the page in doc/performance.md, in headless
// Chromium and Firefox, as a user first opens the page: each load in a fresh
// tab. The page's size; how long after navigation starts the first prompt is
// on screen, against the floor: the page as it first stands drawn, in the
// engine's own language, with its style and words, and its scripts replaced
// by a plain inline script that writes the same prompt; how long after Enter
// the next prompt is there, and the frames of the beads' fall, how long a
// guess takes to be checked and drawn, and the frames of stepping through
// the sort a step each 50 ms, on a 1024x768 screen and full screen, and of
// playing its steps at the fastest speed, and of setting piles by hand, by
// a drag and by keys (Chromium).
// Medians of RUNS loads of each, the two pages taking turns, in one run.
//   node bench/measure_page.mjs PAGE     (RUNS=N, default 41)
import { statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { puppeteerBrowsers } from '../tests/browsers.mjs';

/**
 * What the functions run in the page note on its window: each prompt, when
 * written and when first on screen; the length of the log's text at the
 * last; the time of each Enter; and the time of each frame.
 * @typedef {{ prompts: { written: number, shown: number }[], seen?: number, entered: number[], frames: number[] }} Notes
 * @typedef {import('puppeteer-core').Browser} Browser
 */

const page = pathToFileURL(process.argv[2]).href;
const prompt = 'Εισάγετε το στοιχείο 1 (επιτρεπόμενες τιμές από 0 έως και 50): ';
// The floor: the page as drawn, once it waits for the first value, without
// its scripts and the packed data they unpack, the prompt written by one.
/** @param {Browser} browser @param {string} name */
async function floorOf(browser, name) {
    const tab = await browser.newPage();
    await tab.goto(page);
    await tab.waitForFunction(() => 'reading' in /** @type {HTMLElement} */ (document.querySelector('[role=log]')).dataset);
    const html = await tab.evaluate((/** @type {string} */ written) => {
        const root = /** @type {HTMLElement} */ (document.documentElement.cloneNode(true));
        root.querySelectorAll('script').forEach((script) => script.remove());
        /** @type {Element} */ (root.querySelector('[role=log]')).replaceChildren();
        const script = document.createElement('script');
        script.textContent = `document.getElementById('terminal').textContent = ${JSON.stringify(written)};`;
        /** @type {HTMLBodyElement} */ (root.querySelector('body')).append(script);
        return `<!doctype html>${root.outerHTML}`;
    }, prompt);
    await tab.close();
    const file = join(tmpdir(), `beadsort-floor-${name}.html`);
    writeFileSync(file, html);
    return pathToFileURL(file).href;
}
const runs = Number(process.env.RUNS ?? 41);
const median = (/** @type {number[]} */ values) => values.sort((a, b) => a - b)[values.length >> 1];

// Notes, in the page, when a prompt first reaches the screen: the frame
// after the log's text ends with one.
function notePrompts() {
    const notes = /** @type {Notes} */ (/** @type {unknown} */ (window));
    notes.prompts = [];
    new MutationObserver(() => {
        const text = document.querySelector('[role=log]')?.textContent ?? '';
        if (text.endsWith('): ') && text.length !== notes.seen) {
            notes.seen = text.length;
            const written = performance.now();
            requestAnimationFrame(() => notes.prompts.push({ written, shown: performance.now() }));
        }
    }).observe(document, { childList: true, subtree: true, characterData: true });
}

// Opens a page in a fresh tab, and returns the tab once its first prompt is
// on screen.
/** @param {Browser} browser @param {string} url */
async function open(browser, url) {
    const tab = await browser.newPage();
    await tab.evaluateOnNewDocument(notePrompts);
    await tab.goto(url);
    await tab.waitForFunction(() => /** @type {Notes} */ (/** @type {unknown} */ (window)).prompts.length > 0);
    return tab;
}

console.log(`page: ${statSync(process.argv[2]).size} bytes`);
for (const [name, options] of Object.entries(puppeteerBrowsers)) {
    const browser = await puppeteer.launch({ headless: true, ...options });
    const floor = await floorOf(browser, name);
    /** @type {Record<'page' | 'floor', number[]>} */
    const times = { page: [], floor: [] };
    for (let run = 0; run < runs; run += 1) {
        for (const [which, url] of /** @type {['page' | 'floor', string][]} */ ([['page', page], ['floor', floor]])) {
            const tab = await open(browser, url);
            times[which].push(await tab.evaluate(() => /** @type {Notes} */ (/** @type {unknown} */ (window)).prompts[0].shown));
            await tab.close();
        }
    }
    const [ours, least] = [median(times.page), median(times.floor)];
    console.log(`${name}: first prompt ${ours.toFixed(1)} ms, floor ${least.toFixed(1)} ms: ${(ours / least).toFixed(2)} times`);

    if (name === 'chromium') {
        const tab = await browser.newPage();
        await tab.setViewport({ width: 1024, height: 768 });
        await tab.evaluateOnNewDocument(notePrompts);
        await tab.goto(page);
        await tab.waitForFunction(() => /** @type {Notes} */ (/** @type {unknown} */ (window)).prompts.length > 0);
        await tab.evaluate(() => {
            const notes = /** @type {Notes} */ (/** @type {unknown} */ (window));
            notes.entered = [];
            /** @type {HTMLElement} */ (document.getElementById('line')).addEventListener('keydown', (event) => {
                if (event.key === 'Enter') {
                    notes.entered.push(event.timeStamp);
                }
            }, { capture: true });
        });
        // The example session's values, a line each, whose beads fall.
        const delays = [];
        for (const [n, value] of [7, 3, 50, 0, 12, 3, 9, 1, 44, 3].entries()) {
            await tab.keyboard.type(String(value));
            await tab.keyboard.press('Enter');
            await tab.waitForFunction((/** @type {number} */ k) => {
                const notes = /** @type {Notes} */ (/** @type {unknown} */ (window));
                return notes.prompts.length > k ||
                       /** @type {HTMLElement} */ (document.querySelector('[role=log]')).dataset.exitStatus;
            }, {}, n + 1);
            if (n < 9) {
                delays.push(await tab.evaluate((/** @type {number} */ k) => {
                    const notes = /** @type {Notes} */ (/** @type {unknown} */ (window));
                    return notes.prompts[k].written - notes.entered[k - 1];
                }, n + 1));
            }
        }
        console.log(`${name}: Enter to the next prompt ${median(delays).toFixed(2)} ms (median of ${delays.length})`);

        // The frames of the beads' fall, from the first after it starts to
        // the last before they are read.
        const frames = await tab.evaluate(/** @returns {Promise<number[]>} */ () => new Promise((resolve) => {
            const figure = /** @type {HTMLElement} */ (document.getElementById('beads'));
            /** @type {number[]} */
            const times = [];
            const frame = (/** @type {number} */ time) => {
                times.push(time);
                if (figure.dataset.state === 'read') {
                    resolve(times.slice(1).map((time, i) => time - times[i]));
                } else {
                    requestAnimationFrame(frame);
                }
            };
            new MutationObserver((_, observer) => {
                if (figure.dataset.state === 'fallen') {
                    observer.disconnect();
                    requestAnimationFrame(frame);
                }
            }).observe(figure, { attributeFilter: ['data-state'] });
        }));
        /** @param {string} what @param {number[]} times */
        const report = (what, times) => console.log(`${name}: ${what} in ${times.length} frames, ` +
                                                    `median ${median([...times]).toFixed(1)} ms, ` +
                                                    `longest ${Math.max(...times).toFixed(1)} ms`);
        report('the fall', frames);

        // Guessing first, from the Enter that sends a guess to the frame
        // that draws the answer, for every question of the run, each asked
        // once the steps reach it.
        await tab.evaluate(() => /** @type {HTMLElement} */ (document.querySelector('[data-action=guess]')).click());
        /** @type {number[]} */
        const checks = [];
        for (;;) {
            await tab.waitForFunction(() => /** @type {Element} */ (document.activeElement).id === 'guess' ||
                                     /** @type {Element} */ (document.querySelector('.score')).textContent);
            if (await tab.evaluate(() => /** @type {Element} */ (document.querySelector('.score')).textContent)) {
                break;
            }
            await tab.keyboard.type('5');
            checks.push(await tab.evaluate(/** @returns {Promise<number>} */ () => new Promise((resolve) => {
                const guess = /** @type {HTMLElement} */ (document.getElementById('guess'));
                guess.addEventListener('keydown', (event) => {
                    requestAnimationFrame(() => resolve(performance.now() - event.timeStamp));
                }, { once: true });
                guess.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
            })));
            await tab.evaluate(() => {
                while (/** @type {Element} */ (document.activeElement).id !== 'guess' &&
                       !/** @type {Element} */ (document.querySelector('.score')).textContent) {
                    /** @type {HTMLElement} */ (document.querySelector('[data-action=next]')).click();
                }
            });
        }
        console.log(`${name}: a guess checked and drawn in ${median(checks).toFixed(2)} ms (median of ${checks.length})`);
        await tab.evaluate(() => /** @type {HTMLElement} */ (document.querySelector('[data-action=guess]')).click());

        // From the start of the steps to the last, by the button or played;
        // and by the button, full screen.
        for (const how of ['stepping', 'playing', 'stepping full screen']) {
            if (how === 'stepping full screen') {
                await tab.click('[data-action=fullscreen]');
                await tab.waitForFunction(() => document.fullscreenElement !== null);
            }
            /** @param {boolean} playing @returns {Promise<number[]>} */
            const timing = (playing) => new Promise((resolve) => {
                const figure = /** @type {HTMLElement} */ (document.getElementById('beads'));
                /** @param {string} action */
                const button = (action) => /** @type {HTMLElement} */ (document.querySelector(`[data-action=${action}]`));
                /** @type {number[]} */
                const times = [];
                const frame = (/** @type {number} */ time) => {
                    times.push(time);
                    if (figure.dataset.at === 'rows 49' &&
                        !/** @type {HTMLElement} */ (document.getElementById('steps')).classList.contains('playing')) {
                        resolve(times.slice(1).map((later, i) => later - times[i]));
                    } else {
                        requestAnimationFrame(frame);
                    }
                };
                button('start').click();
                if (playing) {
                    const speed = /** @type {HTMLSelectElement} */ (document.querySelector('.speed'));
                    speed.value = String(Math.min(...[...speed.options].map((option) => Number(option.value))));
                    speed.dispatchEvent(new Event('change'));
                    button('play').click();
                } else {
                    const clicking = setInterval(() => {
                        button('next').click();
                        if (figure.dataset.at === 'rows 49') {
                            clearInterval(clicking);
                        }
                    }, 50);
                }
                requestAnimationFrame(frame);
            });
            report(how, await tab.evaluate(timing, how === 'playing'));
            await tab.evaluate(() => document.fullscreenElement && document.exitFullscreen());
        }

        // The fall built by hand: the frames while a drag sets the piles,
        // and keys raise and lower one, each pile drawn in the frame after
        // it is set.
        await tab.click('[data-action=build]');
        await tab.evaluate(() => {
            const notes = /** @type {Notes} */ (/** @type {unknown} */ (window));
            notes.frames = [];
            const frame = (/** @type {number} */ time) => {
                notes.frames.push(time);
                requestAnimationFrame(frame);
            };
            requestAnimationFrame(frame);
        });
        const rods = await tab.evaluate(() => /** @type {{ left: number, top: number, width: number, height: number }} */ (
            /** @type {Element} */ (document.querySelector('.build-rods')).getBoundingClientRect().toJSON()));
        await tab.mouse.move(rods.left + 2, rods.top + 2);
        await tab.mouse.down();
        for (let j = 0; j < 50; j += 1) {
            await tab.mouse.move(rods.left + (j + 0.5) * rods.width / 50, rods.top + (j % 10 + 0.5) * rods.height / 10);
        }
        await tab.mouse.up();
        for (let n = 0; n < 50; n += 1) {
            await tab.keyboard.press(n % 2 ? 'ArrowDown' : 'ArrowUp');
        }
        const building = await tab.evaluate(() => {
            const notes = /** @type {Notes} */ (/** @type {unknown} */ (window));
            return notes.frames.slice(1).map((time, i) => time - notes.frames[i]);
        });
        report('setting piles by a drag and by keys', building);
    }
    await browser.close();
}
