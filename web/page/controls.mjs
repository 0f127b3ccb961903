// The run's controls and words, drawn from what the core shows of the
// state: the end of the input, the program's end in words, running again
// from the start or with the same lines, the session's link to share and
// the code of a frame that shows it, the worksheet to print, and a notice
// of what was or was not typed, or could not be given. Clicks go to the core as actions;
// the end of the input, to the screen that holds what is typed.
import { consoleShown } from '../core/shown.mjs';
import { write } from './write.mjs';

/**
 * @typedef {import('../core/update.mjs').State} State
 * @typedef {import('../core/update.mjs').Action} Action
 */

/**
 * @param {Document} page
 * @param {(action: Action) => void} dispatch
 * @param {{ end(): void }} screen
 * @param {import('../core/words.mjs').Words} words
 */
export function controls(page, dispatch, screen, words) {
    /** @param {string} selector */
    const find = (selector) => /** @type {HTMLElement} */ (page.querySelector(selector));
    const [end, ended, again, retype, link, embedding, printing, notice] = ['#end', '#ended', '#again', '[data-action=retype]',
        '[data-action=share]', '[data-action=embed]', '[data-action=print]', '#notice'].map(find);
    const share = /** @type {HTMLInputElement} */ (find('#share'));
    const embed = /** @type {HTMLTextAreaElement} */ (find('#embed'));
    end.addEventListener('click', () => screen.end());
    again.addEventListener('click', () => dispatch({ type: 'again' }));
    retype.addEventListener('click', () => dispatch({ type: 'retype' }));
    link.addEventListener('click', () => dispatch({ type: 'share' }));
    embedding.addEventListener('click', () => dispatch({ type: 'embed' }));
    printing.addEventListener('click', () => dispatch({ type: 'print' }));

    /** @param {State} state */
    return (state) => {
        const shown = consoleShown(state, words);
        /** @type {HTMLButtonElement} */ (end).disabled = shown.end.disabled;
        end.hidden = shown.end.hidden;
        ended.hidden = shown.ended === null;
        write(ended, shown.ended);
        again.hidden = !shown.again;
        retype.hidden = !shown.retype;
        link.hidden = !shown.link;
        embedding.hidden = !shown.link;
        printing.hidden = !shown.print;
        for (const [field, value] of /** @type {const} */ ([[share, shown.shared], [embed, shown.embed]])) {
            field.hidden = value === null;
            if (value !== null && field.value !== value) {
                field.value = value;
            }
        }
        notice.hidden = shown.notice === null;
        write(notice, shown.notice);
    };
}
