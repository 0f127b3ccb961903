// The buttons that act by a data-action of their own, as each view takes
// them from its part of the page: a click is the action that the core's
// table gives the button.
import { BUTTONS } from '../core/update.mjs';
import { find } from './dom.mjs';

/**
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {import('../core/update.mjs').Button} Button
 */

/**
 * @template {Button} B
 * @param {ParentNode} within
 * @param {readonly B[]} actions
 * @param {(action: Action) => void} dispatch
 * @returns {[B, HTMLElement][]}
 */
export function wire(within, actions, dispatch) {
    return actions.map((action) => {
        const button = find(within, `[data-action=${action}]`);
        button.addEventListener('click', () => dispatch(BUTTONS[action]));
        return [action, button];
    });
}
