// Says in the page that the program could not run or stopped with an
// error, with the error's own text: in the page's language, as its script
// wrote the words; where that script could not start, in both. It stands
// apart from the page's script so that it runs even where a browser cannot
// parse or start that script, and so it brings what it says into view and
// gives it the focus itself, where the page may move; the page's script,
// where it runs, closes the run itself.
import { mayMove, reveal } from './effects.mjs';

/** @param {string} id */
const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

addEventListener('error', (event) => fail(event.error ?? event.message));
addEventListener('unhandledrejection', (event) => fail(event.reason));

/** @param {unknown} reason */
function fail(reason) {
    const shown = element('failure');
    if (!shown.hidden) {
        return;
    }
    element('reason').textContent = String(reason);
    shown.hidden = false;
    element('failed').hidden = false;
    if (mayMove()) {
        reveal(shown);
        shown.focus({ preventScroll: true });
    }
}
