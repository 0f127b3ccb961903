// The lesson as a package for a school's learning platform, in Chromium or
// Firefox: packaged from the page, unzipped and checked, then opened in a
// frame of a platform's page that serves a SCORM 1.2 runtime, scorm-again,
// as the API; it checks each value set against its data model, and each is
// held to the strictest platform's rules too. A quiz, the fall built by
// hand, a visit left and come back to, and a platform that refuses every
// call. Where scorm-again is missing, the test says so and is skipped.
//   node page_platform_test.mjs chromium|firefox PACKAGES TRANSCRIPTS
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { strFromU8, unzipSync } from 'fflate';
import { skip, until } from './browsers.mjs';
import { browser, clicks, clicksUntil, countRows, example, focus, lookUntil, page, user } from './page_user.mjs';

/** @typedef {import('./browsers.mjs').PuppeteerDriver} PuppeteerDriver */
// Chromium's or Firefox's driver, which reaches the platform's page too.
const driver = () => /** @type {PuppeteerDriver} */ (user.browser);

const runtime = new URL('../node_modules/scorm-again/dist/scorm12.min.js', import.meta.url);
if (!existsSync(runtime)) {
    skip('scorm-again (npm ci)');
}
const lines = example.trimEnd().split('\n').map(encodeURIComponent).join(',');

// What the strictest platforms take of each value that the page sets.
/** @type {[RegExp, RegExp][]} */
const STRICT = [
    [/^cmi\.core\.lesson_status$/, /^(passed|completed|failed|incomplete)$/], [/^cmi\.core\.score\.(raw|min|max)$/, /^(100|[1-9]?\d)$/],
    [/^cmi\.interactions\.\d+\.id$/, /^[\x21-\x7E]{1,255}$/], [/\.type$/, /^numeric$/], [/\.result$/, /^(correct|wrong)$/],
    [/\.(student_response|correct_responses\.0\.pattern)$/, /^\d{1,255}$/], [/^cmi\.core\.session_time$/, /^\d{4}:[0-5]\d:[0-5]\d$/],
    [/^cmi\.core\.exit$/, /^suspend$/], [/^cmi\.suspend_data$/, /^[^]{0,4096}$/],
];

// The package that the page saves for a lesson, as its bytes, once saved:
// the browser's link to it is followed by no download.
/** @param {string} lesson */
async function packaged(lesson) {
    await browser.open(`${page}#${lesson}`);
    await lookUntil((shown) => shown.status === '0', 'the program ended');
    await browser.run(() => {
        const make = URL.createObjectURL;
        URL.createObjectURL = (blob) => Object.assign(window, { saved: blob }) && make(blob);
        HTMLAnchorElement.prototype.click = function save() {
            Object.assign(window, { savedAs: this.download });
        };
    });
    await clicks('[data-action=package]');
    const [name, zip] = await until(() => browser.run(() => {
        const { saved, savedAs } = /** @type {Window & { saved?: Blob, savedAs?: string }} */ (window);
        return saved && new Promise((resolve) => {
            const reader = Object.assign(new FileReader(), { onload: () => resolve([savedAs, String(reader.result).split(',')[1]]) });
            reader.readAsDataURL(saved);
        });
    }), 'the package saved');
    return { name, zip: Buffer.from(zip, 'base64') };
}

// A platform's page, whose API is scorm-again, holding this from a visit
// before, or one that refuses every call; each call noted, and each value
// set with what the API answered; the lesson in a frame.
/** @type {{ api: string }} */
const platform = { api: '' };
/** @param {Record<string, Uint8Array>} files */
async function serve(files) {
    const server = createServer((request, response) => {
        const file = files[String(request.url).replace('/lesson/', '')];
        response.writeHead(200, { 'content-type': request.url === '/scorm12.js' ? 'text/javascript' : 'text/html; charset=utf-8' });
        response.end(request.url === '/scorm12.js' ? readFileSync(runtime) : file ?? `<!doctype html><script src="/scorm12.js"></script>
<script>window.calls = []; const api = ${platform.api};
for (const name of ['LMSInitialize', 'LMSSetValue', 'LMSCommit', 'LMSFinish']) {
    const call = api[name].bind(api);
    api[name] = (...values) => { const answer = call(...values); calls.push([name, ...values, answer, api.LMSGetLastError()]); return answer; };
}
window.API = api;</script><iframe src="/lesson/beadsort.html" style="width:1000px;height:700px"></iframe>`);
    });
    await /** @type {Promise<void>} */ (new Promise((resolve) => server.listen(0, '127.0.0.1', resolve)));
    server.unref();
    return `http://127.0.0.1:${/** @type {import('node:net').AddressInfo} */ (server.address()).port}`;
}
/** @param {string} site */
async function visit(site) {
    await browser.open(`${site}/`, true, `${site}/lesson/`);
    return lookUntil((shown) => shown.status === '0', 'the packaged lesson run');
}
// The values set since the platform's page opened, the strictest rules held.
const told = async () => {
    const calls = await driver().top(() => /** @type {string[][]} */ (/** @type {{ calls?: string[][] }} */ (window).calls));
    const set = calls.filter(([name]) => name === 'LMSSetValue');
    for (const [, key, value, answer, error] of set) {
        assert.deepEqual([key, answer, error, STRICT.find(([name]) => name.test(key))?.[1].test(value)], [key, 'true', '0', true], value);
    }
    return { calls: calls.map(([name]) => name), values: Object.fromEntries(set.map(([, key, value]) => [key, value])) };
};
/** @param {Record<string, string>} values */
const answersOf = (values) => Object.keys(values).filter((key) => key.endsWith('.id')).map((key) => {
    const at = key.slice(0, -2);
    return `${values[key]} ${values[`${at}student_response`] ?? '-'}/${values[`${at}correct_responses.0.pattern`]} ${values[`${at}result`]}`;
});

test('the lesson as a package, in a learning platform', async () => {
    // With reduced motion, the beads fall at once.
    const light = driver();
    user.browser = await light.dark();
    await light.close();
    // Made twice the same; unzipped, its manifest names the page, which
    // opens the lesson in its modes.
    const both = await packaged(`en:guess:build:${lines}`);
    assert.equal(both.name, 'beadsort-7-3-50-0-12-3-9-1-44-3-guess-build-en.zip');
    assert.deepEqual((await packaged(`en:guess:build:${lines}`)).zip, both.zip);
    const files = unzipSync(both.zip);
    const manifest = await browser.run((xml) => {
        const parsed = new DOMParser().parseFromString(xml, 'application/xml');
        const all = (/** @type {string} */ name) => [...parsed.getElementsByTagName(name)];
        return { failed: all('parsererror').length, schema: all('schema')[0]?.textContent, version: all('schemaversion')[0]?.textContent,
                 sco: all('resource').map((resource) => `${resource.getAttribute('adlcp:scormtype')} ${resource.getAttribute('href')}`),
                 files: all('file').map((file) => file.getAttribute('href')), mastery: all('adlcp:masteryscore')[0]?.textContent };
    }, strFromU8(files['imsmanifest.xml']));
    assert.deepEqual(manifest, { failed: 0, schema: 'ADL SCORM', version: '1.2', sco: ['sco beadsort.html'], mastery: '50',
                                 files: Object.keys(files).filter((name) => name !== 'imsmanifest.xml') });
    platform.api = 'new Scorm12API({ logLevel: 5 })';
    assert.deepEqual((await visit(await serve(files))).pressed, ['guess', 'build', 'entered']);

    // The quiz: one wrong, one passed by, the rest right.
    const quiz = await serve(unzipSync((await packaged(`en:guess:${lines}`)).zip));
    await visit(quiz);
    for (const [asked, guess] of [['pile 0', '9'], ['pile 1', '7'], ['pile 3', ''], ['pile 7', '4'], ['pile 9', '3'], ['pile 12', '2'],
                                  ['pile 44', '1'], ['counter 1 2', '2'], ['counter 9 7', '10'], ['counter 44 9', '45']]) {
        await clicksUntil('[data-action=next]', { asked });
        await (guess ? focus('#guess').then(() => browser.type(guess)).then(browser.enter) : clicks('[data-action=next]'));
        await lookUntil((shown) => shown.figure.asked === undefined, `${asked} met`);
    }
    const { values } = await until(async () => {
        const now = await told();
        return now.values['cmi.core.lesson_status'] === 'passed' ? now : null;
    }, 'the quiz told');
    assert.deepEqual([values['cmi.core.score.raw'], answersOf(values)], ['80', [
        'pile-rod-1 9/9 correct', 'pile-rod-2 7/8 wrong', 'pile-rod-4 -/5 wrong', 'pile-rod-8 4/4 correct', 'pile-rod-10 3/3 correct',
        'pile-rod-13 2/2 correct', 'pile-rod-45 1/1 correct', 'count-row-3-rod-2 2/2 correct', 'count-row-8-rod-10 10/10 correct',
        'count-row-10-rod-45 45/45 correct']]);
    // Left, and come back to, as the platform keeps it.
    await driver().top(() => {
        /** @type {HTMLIFrameElement} */ (document.querySelector('iframe')).src = 'about:blank';
    });
    const left = await until(async () => {
        const now = await told();
        return now.calls.includes('LMSFinish') ? now : null;
    }, 'the session finished');
    assert.equal(left.values['cmi.core.exit'], 'suspend');
    platform.api = `(() => { const kept = new Scorm12API({ logLevel: 5 }); kept.loadFromJSON(${JSON.stringify({
        core: { lesson_status: 'passed', entry: 'resume', score: { raw: '80' } }, suspend_data: left.values['cmi.suspend_data'] })});
        return kept; })()`;
    const back = await visit(quiz);
    assert.deepEqual([back.figure.at, back.score, answersOf((await told()).values)], ['rows 44', 'Right: 8 · Wrong: 1 · Skipped: 1', []]);

    // Built first, with rod 1 one bead short; each row counted on the drawing.
    platform.api = 'new Scorm12API({ logLevel: 5 })';
    await visit(await serve(unzipSync((await packaged(`en:build:${lines}`)).zip)));
    await focus('.build-rods [tabindex="0"]');
    for (const height of [8, 8, 8, 5, 5, 5, 5, 4, 4, 3, 3, 3, ...Array(32).fill(2), 1, 1, 1, 1, 1, 1]) {
        for (let bead = 0; bead < height; bead += 1) {
            await driver().press('ArrowUp');
        }
        await driver().press('ArrowRight');
    }
    await countRows([0, 0, 3, 3, 3, 7, 9, 12, 44, 50]);
    await clicks('[data-action=check]');
    const built = await until(async () => {
        const now = await told();
        return 'cmi.core.score.raw' in now.values ? now : null;
    }, 'the check told');
    const rods = answersOf(built.values);
    assert.deepEqual([built.values['cmi.core.lesson_status'], built.values['cmi.core.score.raw'], rods.length, rods[0], rods[1], rods[50]],
                     ['passed', '98', 60, 'build-rod-1 8/9 wrong', 'build-rod-2 8/8 correct', 'build-row-1 0/0 correct']);

    // A platform that refuses every call: the lesson goes on, and says so.
    platform.api = `{ LMSInitialize: () => 'false', LMSFinish: () => 'false', LMSGetValue: () => '', LMSSetValue: () => 'false',
                      LMSCommit: () => 'false', LMSGetLastError: () => '101' }`;
    await visit(quiz);
    await focus('#guess').then(() => browser.type('9')).then(browser.enter);
    const refused = await lookUntil((shown) => shown.figure.guessed === 'right', 'the guess checked');
    assert.match(refused.notice, /^The learning platform is not recording your results/);
});
