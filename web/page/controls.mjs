// The run's controls and words, drawn from what the core shows of the
// state: the end of the input, the program's end in words, running again
// from the start or with the same lines, the session's link to share and
// the code of a frame that shows it, the worksheet to print, and a notice
// of what was or was not typed, or could not be given or copied; and the
// lesson's modes, guessing first and building first, which stand from the
// start, and its full screen. Clicks go to the core as actions, the end of
// the input with what is typed.
import { consoleShown } from '../core/shown.mjs';
import { buttons } from './buttons.mjs';
import { write } from './write.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 */

/**
 * @param {Document} page
 * @param {(action: Action) => void} dispatch
 * @param {() => string} typed  what is typed in the field for a line
 * @param {import('../core/words.mjs').Words} words
 */
export function controls(page, dispatch, typed, words) {
    /** @param {string} selector */
    const find = (selector) => /** @type {HTMLElement} */ (page.querySelector(selector));
    const [end, ended, notice] = ['#end', '#ended', '#notice'].map(find);
    const share = /** @type {HTMLInputElement} */ (find('#share'));
    const embed = /** @type {HTMLTextAreaElement} */ (find('#embed'));
    const wired = [...buttons(find('.console'), /** @type {const} */ (['again', 'retype', 'share', 'embed', 'print']), dispatch),
                   ...buttons(find('.modes'), /** @type {const} */ (['guess', 'build', 'fullscreen']), dispatch)];
    // The copies said, so that each is said anew.
    let copies = 0;
    end.addEventListener('click', () => dispatch({ type: 'end', text: typed() }));

    /** @param {State} state */
    return (state) => {
        const shown = consoleShown(state, words);
        Object.assign(end, shown.end);
        for (const [action, button] of wired) {
            Object.assign(button, shown.buttons[action]);
        }
        ended.hidden = shown.ended === null;
        write(ended, shown.ended);
        for (const [field, value] of /** @type {const} */ ([[share, shown.shared], [embed, shown.embed]])) {
            field.hidden = value === null;
            if (value !== null && field.value !== value) {
                field.value = value;
            }
        }
        notice.hidden = shown.notice === null;
        if (shown.copies !== copies) {
            copies = shown.copies;
            write(notice, null);
        }
        write(notice, shown.notice);
    };
}
