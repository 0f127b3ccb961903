// The run's controls and words, drawn from what the core shows of the
// state: the end of the input, the program's end in words, running again
// from the start or with the same lines, the session's link to share and
// the code of a frame that shows it, the lesson's package for a learning
// platform, the worksheet to print, and a notice
// of what was or was not typed, or could not be given or copied; and the
// lesson's modes, guessing first and building first, which stand from the
// start, and its full screen. Clicks go to the core as actions.
import { consoleShown } from '../core/session.mjs';
import { modesShown } from '../core/setting.mjs';
import { wire } from './buttons.mjs';
import { fill, find, write } from './dom.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 */

/**
 * @param {Document} page
 * @param {(action: Action) => void} dispatch
 */
export function controls(page, dispatch) {
    const [end, ended, notice] = ['#end', '#ended', '#notice'].map((selector) => find(page, selector));
    const share = find(page, '#share');
    const embed = find(page, '#embed');
    const run = wire(find(page, '.console'), /** @type {const} */ (['again', 'retype', 'share', 'embed', 'package', 'print']), dispatch);
    const modes = wire(find(page, '.modes'), /** @type {const} */ (['guess', 'build', 'fullscreen']), dispatch);
    end.addEventListener('click', () => dispatch({ type: 'end' }));
    // The copies said, so that each is said anew.
    let copies = 0;

    /** @param {State} state */
    return (state) => {
        const shown = consoleShown(state);
        const pressed = modesShown(state);
        Object.assign(end, shown.end);
        for (const [action, button] of run) {
            Object.assign(button, shown.buttons[action]);
        }
        for (const [action, button] of modes) {
            Object.assign(button, pressed[action]);
        }
        ended.hidden = shown.ended === null;
        write(ended, shown.ended);
        for (const [field, value] of /** @type {const} */ ([[share, shown.shared], [embed, shown.embed]])) {
            field.hidden = value === null;
            fill(/** @type {HTMLInputElement} */ (field), value ?? '');
        }
        notice.hidden = shown.notice === null;
        if (shown.copies !== copies) {
            copies = shown.copies;
            write(notice, null);
        }
        write(notice, shown.notice);
    };
}
