// The buttons that act by a data-action of their own, as each view takes
// them from its part of the page: a click is the action that the core's
// table gives the button.
import { BUTTONS } from '../core/acts.mjs';

/**
 * @template {import('../core/state.mjs').Button} B
 * @param {ParentNode} within
 * @param {readonly B[]} actions
 * @param {(action: import('../core/state.mjs').Action) => void} dispatch
 * @returns {[B, HTMLElement][]}
 */
export function buttons(within, actions, dispatch) {
    return actions.map((action) => {
        const button = /** @type {HTMLElement} */ (within.querySelector(`[data-action=${action}]`));
        button.addEventListener('click', () => dispatch(BUTTONS[action]));
        return [action, button];
    });
}
