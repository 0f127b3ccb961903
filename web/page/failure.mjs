// Says in the page, in Greek and English, that the program could not run or
// stopped with an error, with the error's own text. It stands apart from the
// page's script so that it runs even where a browser cannot parse or start
// that script; the page's script, where it runs, closes the run itself.

import { mayMove, reveal } from './effects.mjs';

/** @param {string} id */
const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

addEventListener('error', (event) => fail(event.error ?? event.message));
addEventListener('unhandledrejection', (event) => fail(event.reason));

/** @param {unknown} reason */
function fail(reason) {
    if (!element('failure').hidden) {
        return;
    }
    element('reason').textContent = String(reason);
    element('failure').hidden = false;
    element('failed').hidden = false;
    if (mayMove()) {
        reveal(element('failure'));
    }
}
