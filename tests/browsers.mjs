// The browsers that the page's tests drive, each behind the same few calls:
// Chromium and Firefox, Debian's builds headless, through puppeteer, as the
// benchmark and the README's picture also start them; and WebKitGTK through
// WebKitWebDriver, on a display of xvfb-run's. Where a browser or what
// drives it is missing, the test says so and is skipped.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer as createHttpServer } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';

/** @typedef {import('puppeteer-core').Page} Page @typedef {import('puppeteer-core').Frame} Frame */
/**
 * A function that each engine's run() runs in the page, with the arguments
 * given after it, which the browser is sent.
 * @template {unknown[]} P
 * @typedef {import('puppeteer-core').EvaluateFunc<P>} InPage
 */
/**
 * Each engine's run(): a function, or a script's text, run in the page, and
 * what it gives, once settled. The same type in every engine, so that a call
 * on whichever engine runs is typed by the function run.
 * @typedef {<P extends unknown[], F extends InPage<P> = InPage<P>>(fn: F | string, ...args: P) =>
 *     Promise<Awaited<ReturnType<F>>>} Run
 */

/**
 * @type {Record<'chromium' | 'firefox',
 *     { browser: import('puppeteer-core').SupportedBrowser, executablePath: string, args?: string[] }>}
 */
export const puppeteerBrowsers = {
    chromium: {
        browser: 'chrome',
        executablePath: '/usr/bin/chromium',
        // No calls home, which a closed network refuses.
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
               '--no-first-run', '--disable-sync'],
    },
    firefox: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr' },
};

// The one wait: until check() gives something true, which it returns. A
// check that fails, as one does while a page loads, is tried again.
/**
 * @template T
 * @param {() => T | PromiseLike<T>} check
 * @param {string} what
 * @returns {Promise<NonNullable<T>>}
 */
export async function until(check, what, ms = 30000) {
    for (const start = Date.now(); ;) {
        /** @type {T | undefined} */
        let value;
        let failure = '';
        try {
            value = await check();
        } catch (error) {
            failure = `, last ${/** @type {Error} */ (error).message}`;
        }
        if (value) {
            return value;
        }
        assert.ok(Date.now() - start < ms, `${what}: not within ${ms} ms${failure}`);
        await new Promise((resolve) => setTimeout(resolve, 10));
    }
}

/** @param {string} what @returns {never} */
export function skip(what) {
    console.log(`${what} is not installed`);
    process.exit(0);
}

// A course's page with an introduction a screen and more long, and the page
// at url in a frame of 1,000 by 700 pixels below it.
const course = (/** @type {string} */ url) => `<!doctype html><title>A course</title><h1>The bead sort</h1>
<p style="height:1500px">Read this first.</p><iframe src="${url}" style="width:1000px;height:700px"></iframe>`;
/** @param {string} url */
function courseFile(url) {
    const file = join(mkdtempSync(join(tmpdir(), 'beadsort-course-')), 'course.html');
    writeFileSync(file, course(url));
    return pathToFileURL(file).href;
}

// The page, and a course's page, from one local web server: the page at
// /page.html, and at /course.html a course page around the page in a frame,
// or, where given, the course page's own HTML. Where a driver cannot type
// in a frame of another origin, or a page must be on a site.
/** @param {string} page the page's file: URL */
export async function served(page, own = () => course('/page.html')) {
    const html = readFileSync(fileURLToPath(page));
    const server = createHttpServer((request, response) => {
        // A request to a server always has its address.
        const framed = /** @type {string} */ (request.url).startsWith('/page.html');
        response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
        response.end(framed ? html : own());
    });
    await /** @type {Promise<void>} */ (new Promise((resolve) => server.listen(0, '127.0.0.1', resolve)));
    server.unref();
    return `http://127.0.0.1:${/** @type {import('node:net').AddressInfo} */ (server.address()).port}`;
}

/**
 * The calls of Chromium's and Firefox's driver; and of the driver that
 * engine() gives, WebKit's with fewer of them, and each with paste() and
 * drop().
 * @typedef {Awaited<ReturnType<typeof puppeteerEngine>>} PuppeteerDriver
 * @typedef {Awaited<ReturnType<typeof engine>>} Driver
 */

/** @param {keyof typeof puppeteerBrowsers} name @param {{ dark?: boolean }} [how] */
async function puppeteerEngine(name, { dark = false } = {}) {
    const options = puppeteerBrowsers[name];
    if (!existsSync(options.executablePath)) {
        skip(options.executablePath);
    }
    const puppeteer = (await import('puppeteer-core').catch(() => skip('puppeteer-core (npm ci)'))).default;
    // Firefox takes the colour scheme and reduced motion only as preferences.
    const prefs = dark ? { 'layout.css.prefers-color-scheme.content-override': 0, 'ui.prefersReducedMotion': 1 } : {};
    const browser = await puppeteer.launch({ headless: true, ...options, extraPrefsFirefox: prefs });
    const tab = await browser.newPage();
    if (dark && name === 'chromium') {
        await tab.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' },
                                        { name: 'prefers-reduced-motion', value: 'reduce' }]);
    }
    // Chromium takes the editing commands of a shortcut only when told them.
    /** @param {import('puppeteer-core').KeyInput} key @param {string[]} [commands] */
    const ctrl = async (key, commands = []) => {
        await tab.keyboard.down('Control');
        await tab.keyboard.press(key, { commands });
        await tab.keyboard.up('Control');
    };
    // A script run in a frame counts as the learner acting in it, and in
    // Firefox one run in the course's page does too. So a framed page says
    // how its run stands in its console, heard without acting anywhere, and
    // what its fall waits for.
    /** @type {Record<string, string> | null} */
    let said = null;
    tab.on('console', (message) => {
        said = message.text().startsWith('log ') ? JSON.parse(message.text().slice(4)) : said;
    });
    await tab.evaluateOnNewDocument(() => {
        if (window.top !== window) {
            setInterval(() => console.debug('log', JSON.stringify({
                .../** @type {HTMLElement | null} */ (document.querySelector('[role=log]'))?.dataset,
                waiting: /** @type {HTMLElement | null} */ (document.getElementById('beads'))?.dataset.waiting,
            })), 20);
        }
    });
    // The browser's languages, as a page reads them, where a test sets them.
    /** @type {import('puppeteer-core').NewDocumentScriptEvaluation | null} */
    let speaks = null;
    // The page itself, or a frame of a course's page around it.
    /** @type {Page | Frame} */
    let page = tab;
    return {
        // Each page a fresh load, even where only the fragment differs; in
        // a frame of a course's page, on request, loaded with it; or, where
        // url is a course's page, in the frame of it whose address starts
        // so.
        /** @param {string} url @param {string | null} [frame] */
        async open(url, framed = false, frame = null) {
            page = tab;
            said = null;
            await tab.goto('about:blank');
            if (!framed) {
                return tab.goto(url);
            }
            await tab.goto(frame === null ? courseFile(url) : url);
            page = await until(() => tab.frames().find((each) => each.url().startsWith(frame ?? url)), 'the frame');
            return page;
        },
        // The data attributes of a framed page's log, as last said.
        said: () => said,
        /** @param {readonly string[]} list */
        async languages(list) {
            if (speaks !== null) {
                await tab.removeScriptToEvaluateOnNewDocument(speaks.identifier);
            }
            speaks = await tab.evaluateOnNewDocument((languages) => {
                Object.defineProperty(navigator, 'languages', { get: () => languages, configurable: true });
            }, list);
        },
        /** @type {Run} */
        run: (fn, ...args) => page.evaluate(fn, ...args),
        /** @type {Run} */
        top: (fn, ...args) => tab.evaluate(fn, ...args),
        type: (/** @type {string} */ text) => tab.keyboard.type(text),
        enter: () => tab.keyboard.press('Enter'),
        press: (/** @type {import('puppeteer-core').KeyInput} */ key) => tab.keyboard.press(key),
        ctrlD: () => ctrl('KeyD'),
        keys: { copy: () => ctrl('KeyC', ['copy']), paste: () => ctrl('KeyV', ['paste']) },
        click: (/** @type {string} */ selector) => page.click(selector),
        // A pointer's click at a point of the page, or of the frame, in its
        // own terms.
        /** @param {number} x @param {number} y */
        async clickAt(x, y) {
            const { left = 0, top = 0 } = page === tab ? {} : await tab.evaluate(() => {
                const frame = /** @type {HTMLIFrameElement} */ (document.querySelector('iframe'));
                const box = frame.getBoundingClientRect();
                return { left: box.left + frame.clientLeft, top: box.top + frame.clientTop };
            });
            await tab.mouse.click(left + x, top + y);
        },
        // A pointer pressed at the first point, moved through the others in
        // turn, and lifted; and a finger's tap.
        /** @param {{ x: number, y: number }[]} points */
        async drag([first, ...rest]) {
            await tab.mouse.move(first.x, first.y);
            await tab.mouse.down();
            for (const { x, y } of rest) {
                await tab.mouse.move(x, y);
            }
            await tab.mouse.up();
        },
        tap: (/** @type {number} */ x, /** @type {number} */ y) => tab.touchscreen.tap(x, y),
        // A finger's swipe, from the first point to the second, in steps.
        /** @param {{ x: number, y: number }} from @param {{ x: number, y: number }} to */
        async swipe(from, to) {
            await tab.touchscreen.touchStart(from.x, from.y);
            for (let step = 1; step <= 10; step += 1) {
                await tab.touchscreen.touchMove(from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10);
            }
            await tab.touchscreen.touchEnd();
        },
        // Scripts run, or not, in the pages opened from now on.
        scripts: (/** @type {boolean} */ on) => tab.setJavaScriptEnabled(on),
        viewport: (/** @type {number} */ width, /** @type {number} */ height) => tab.setViewport({ width, height }),
        // An element as drawn, a PNG in base64; and as the accessibility
        // tree has it.
        // In the tab's own terms, the frame's offset added where there is one.
        /** @param {string} selector */
        async shot(selector) {
            const box = await page.$eval(selector, (element) => element.getBoundingClientRect().toJSON());
            const origin = await tab.evaluate((framed) => {
                const frame = framed ? document.querySelector('iframe') : null;
                const { x, y } = frame?.getBoundingClientRect() ?? { x: 0, y: 0 };
                return { x: x + (frame?.clientLeft ?? 0) + scrollX, y: y + (frame?.clientTop ?? 0) + scrollY };
            }, page !== tab);
            const clip = { x: origin.x + box.x, y: origin.y + box.y, width: box.width, height: box.height };
            return tab.screenshot({ encoding: 'base64', clip });
        },
        tree: async (/** @type {string} */ selector) => tab.accessibility.snapshot({
            root: /** @type {import('puppeteer-core').ElementHandle} */ (await page.$(selector)), interestingOnly: false,
        }),
        // The page printed, as PDF, on paper of this format.
        pdf: (/** @type {import('puppeteer-core').PaperFormat} */ format) => tab.pdf({ format }),
        // Another browser of the same engine, dark and with reduced motion.
        dark: () => puppeteerEngine(name, { dark: true }),
        close: () => browser.close(),
    };
}

// WebKitWebDriver on a free port: where another process takes the port
// first, the driver exits and another port is tried.
async function webKitDriver() {
    for (let tries = 0; tries < 5; tries += 1) {
        const port = await /** @type {Promise<number>} */ (new Promise((resolve) => {
            const server = createServer().listen(0, '127.0.0.1', () => {
                const { port: free } = /** @type {import('node:net').AddressInfo} */ (server.address());
                server.close(() => resolve(free));
            });
        }));
        // WebKitGTK has no headless mode: it runs on a display of its own.
        const service = spawn('xvfb-run', ['--auto-servernum', 'WebKitWebDriver', `--port=${port}`],
                              { stdio: 'ignore', detached: true });
        service.on('error', () => skip('xvfb-run (xvfb)'));
        let exited = false;
        service.on('exit', () => {
            exited = true;
        });
        const url = `http://127.0.0.1:${port}`;
        if (await until(() => exited || fetch(`${url}/status`).then((response) => response.ok, () => false),
                        'WebKitWebDriver to start') && !exited) {
            return { url, service };
        }
    }
    throw new Error('WebKitWebDriver did not start');
}

// Each engine, with text put into an element at once: pasted through the
// clipboard, as a user pastes, from a text area of its own, gone before the
// paste; or dropped. WebKitGTK fills the clipboard through the display, at
// times a while after the copy, so that a paste pastes what was copied
// before: the copy is pasted back into its area, which takes nothing and
// notes whether it was what it holds, and copied again until it is.
/** @param {keyof typeof engines} name */
export async function engine(name) {
    const browser = await engines[name]();
    return Object.assign(browser, {
        /** @param {string} selector @param {string} text */
        async paste(selector, text) {
            await browser.run((/** @type {string} */ copied) => {
                const area = Object.assign(document.createElement('textarea'), { id: 'copied', value: copied });
                area.addEventListener('paste', (event) => {
                    event.preventDefault();
                    area.dataset.held = String(event.clipboardData?.getData('text/plain') === area.value);
                });
                document.body.append(area);
            }, text);
            await until(async () => {
                await browser.run(() => {
                    const area = /** @type {HTMLTextAreaElement} */ (document.getElementById('copied'));
                    delete area.dataset.held;
                    area.select();
                });
                await browser.keys.copy();
                await browser.keys.paste();
                return browser.run(() => /** @type {HTMLElement} */ (document.getElementById('copied')).dataset.held === 'true');
            }, 'the copy in the clipboard');
            await browser.run((/** @type {string} */ into) => {
                /** @type {HTMLElement} */ (document.getElementById('copied')).remove();
                /** @type {HTMLElement} */ (document.querySelector(into)).focus();
            }, selector);
            await browser.keys.paste();
        },
        /** @param {string} selector @param {string} text */
        drop: (selector, text) => browser.run((/** @type {string} */ into, /** @type {string} */ dropped) => {
            const dataTransfer = new DataTransfer();
            dataTransfer.setData('text/plain', dropped);
            /** @type {Element} */ (document.querySelector(into))
                .dispatchEvent(new DragEvent('drop', { dataTransfer, bubbles: true, cancelable: true }));
        }, selector, text),
    });
}

const engines = {
    chromium: () => puppeteerEngine('chromium'),
    firefox: () => puppeteerEngine('firefox'),
    // Through WebKitWebDriver.
    async webkit() {
        const { Builder, Key } = (await import('selenium-webdriver').catch(() => skip('selenium-webdriver (npm ci)')));
        if (!existsSync('/usr/bin/WebKitWebDriver')) {
            skip('WebKitWebDriver (webkit2gtk-driver)');
        }
        const miniBrowser = readdirSync('/usr/lib', { withFileTypes: true })
            .filter((entry) => entry.isDirectory())
            .map((entry) => `/usr/lib/${entry.name}/webkit2gtk-4.1/MiniBrowser`)
            .find(existsSync);
        if (!miniBrowser) {
            skip('MiniBrowser (webkit2gtk-driver)');
        }
        const { url, service } = await webKitDriver();
        const session = new Builder()
            .usingServer(url)
            .withCapabilities({ browserName: 'MiniBrowser',
                                'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } })
            .build();
        // Without a display, making the session hangs rather than fails.
        /** @type {Promise<never>} */
        const hung = new Promise((_, reject) => setTimeout(() => reject(new Error('no WebKit session in 60 s')), 60000).unref());
        const driver = await Promise.race([session, hung]);
        // The element focused in the page or the frame under test.
        /** @param {...string} sequence */
        const keys = (...sequence) => driver.executeScript('return document.activeElement')
            .then((element) => /** @type {import('selenium-webdriver').WebElement} */ (element).sendKeys(...sequence));
        /** @param {string} key */
        const ctrl = (key) => driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL).perform();
        return {
            // A page, or a course's page around it in a frame, of the page's
            // own site where its course page is given.
            /** @param {string} page @param {string | null} [frame] */
            async open(page, framed = false, frame = null) {
                await driver.get('about:blank');
                await driver.get(framed && frame === null ? `${await served(page)}/course.html` : page);
                if (framed) {
                    await driver.switchTo().frame(0);
                    await until(() => driver.executeScript('return document.readyState === "complete"'), 'the frame');
                }
            },
            /** @type {Run} */
            run: (fn, ...args) => driver.executeScript(`return (${fn})(...arguments)`, ...args),
            type: (/** @type {string} */ text) => keys(text),
            enter: () => keys(Key.ENTER),
            ctrlD: () => ctrl('d'),
            keys: { copy: () => ctrl('c'), paste: () => ctrl('v') },
            // Focused, then clicked, as a pointer does: WebKitWebDriver's own
            // click misses in a frame below the course page's fold.
            /** @param {string} selector */
            click: (selector) => driver.executeScript('const element = document.querySelector(arguments[0]); ' +
                                                      'element.focus(); element.click();', selector),
            async close() {
                await driver.quit();
                process.kill(-/** @type {number} */ (service.pid));
            },
        };
    },
};

