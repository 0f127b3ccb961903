// The one function that changes the page's state: update(state, action)
// gives the state after an action, and the commands that it asks the page
// to carry out. Each room of the core handles its own actions; here stand
// only the dispatch and the rules that hold across the rooms: which actions
// a mode takes, where the focus goes when its field is taken away, when
// the page may move, and what a learning platform is told after each. It knows no page and no clock: what the page finds,
// it tells here as an action.
import { buttons as buildingButtons, handlers as building, typed as count } from './building.mjs';
import { buttons as lessonButtons, handlers as lesson } from './lesson.mjs';
import { buttons as quizButtons, handlers as quiz, typed as guess } from './quiz.mjs';
import { buttons as sessionButtons, handlers as session, typed as line } from './session.mjs';
import { unreachable } from './change.mjs';
import { handlers as gradebook, reporting } from './gradebook.mjs';
import { buttons as settingButtons, handlers as setting } from './setting.mjs';
import { buttons as sharingButtons, handlers as sharing } from './sharing.mjs';
import { buttons as sheetButtons, handlers as sheet } from './sheet.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./state.mjs').Action} Action
 * @typedef {import('./change.mjs').Change} Change
 * @typedef {import('./change.mjs').Command} Command
 * @typedef {import('./change.mjs').Target} Target
 */

/** Each button, by its data-action, and what it asks. */
export const BUTTONS = { ...sessionButtons, ...sharingButtons, ...lessonButtons, ...quizButtons, ...buildingButtons, ...sheetButtons,
                         ...settingButtons };
/** @typedef {keyof typeof BUTTONS} Button */

/** @type {{ [T in Action['type']]: (state: State, action: Extract<Action, { type: T }>) => Change | undefined }} */
const handlers = {
    ...setting, ...session, ...sharing, ...lesson, ...quiz, ...building, ...sheet, ...gradebook,
    // A field's text, each the state's, in the room that it belongs to.
    typed(state, action) {
        switch (action.field) {
        case 'line':
            return line(state, action.text);
        case 'guess':
            return guess(state, action.text);
        case 'count':
            return count(state, action.k, action.text);
        default:
            return unreachable(action);
        }
    },
};

/**
 * @param {State} state
 * @param {Action} action
 * @returns {{ state: State, commands: Command[] }}
 */
export function update(state, action) {
    const handler = /** @type {(state: State, action: Action) => Change | undefined} */ (handlers[action.type]);
    const change = takes(state, action) ? handler(state, action) : undefined;
    if (change === undefined) {
        return { state, commands: [] };
    }
    const { commands = [], ...changes } = change;
    const changed = { ...state, ...changes };
    const { commands: reports = [], ...told } = reporting(changed) ?? {};
    const next = { ...changed, ...told };
    return { state: next, commands: [...allowed(next, handOn(state, next, action, commands)), ...reports] };
}

// The steps and the fall stand still while the fall is built by hand, and
// the gestures of building count only then.
/** @type {Set<Action['type']>} */
const STEPPING = new Set(['next', 'previous', 'last', 'play', 'start', 'fall', 'replay']);
/** @type {Set<Action['type']>} */
const BUILDING = new Set(['pile', 'stroke', 'lift', 'rod', 'raise', 'check', 'show']);
/**
 * Whether the page, in the mode it is in, takes an action.
 * @param {State} state
 * @param {Action} action
 */
export const takes = (state, action) => !(state.building ? STEPPING : BUILDING).has(action.type);

// The guess field, hidden while it may hold the focus, would leave it on
// the page's body, where the lesson's keys, a presenter's remote's among
// them, do nothing: where the action names no place itself, the focus goes
// on from the field to the control that acted, or else to the lesson.
/** @type {Partial<Record<Action['type'], Target>>} */
const HANDED = { next: 'next', guess: 'next', previous: 'previous', start: 'start' };
/**
 * @param {State} before
 * @param {State} after
 * @param {Action} action
 * @param {Command[]} commands
 * @returns {Command[]}
 */
function handOn(before, after, action, commands) {
    if (before.asked === null || after.asked !== null || commands.some((command) => command.type === 'focus')) {
        return commands;
    }
    return [...commands, { type: 'focus', on: HANDED[action.type] ?? 'lesson', from: 'guess' }];
}

// In a frame, until the learner acts there, the page takes no focus and
// scrolls nothing: the course's page keeps both. While the learner moves
// the page by hand, the page does not move it under them; the source's
// own box, which moves nothing else, still shows its lit line.
/** @param {State} state @param {Command[]} commands */
function allowed(state, commands) {
    const moves = !state.framed || state.acted;
    return commands.filter((command) => (command.type !== 'focus' && command.type !== 'reveal') ||
        (moves && (command.type === 'focus' || command.on === 'source' || !state.hand)));
}
