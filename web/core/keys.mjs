// Which key counts where, in one table: in the field for a line, as a
// terminal's line discipline takes it; in the field for a guess; on the
// rods to build on; and in the lesson, as a presenter's remote sends it
// too, anywhere while the lesson is full screen. A key that a mode does not
// take, or that an input method is composing, is the browser's.
import { takes } from './update.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./state.mjs').Action} Action
 * @typedef {Pick<KeyboardEvent, 'key' | 'code' | 'keyCode' | 'ctrlKey' | 'altKey' | 'metaKey' | 'isComposing'>} Key
 * @typedef {'line' | 'guess' | 'count' | 'rod' | 'button' | 'list' | 'lesson' | 'page'} Pressed
 *   what a key is pressed on: a field, a rod to build on, a button or a list in the lesson, the lesson, or
 *   elsewhere in the page
 */

// Ctrl+D is the key that a Latin layout calls D, wherever it is; on a layout
// without Latin letters, such as the Greek one, it is the key where D is.
/** @param {Key} key */
const isD = (key) => key.key.toLowerCase() === 'd' || (key.code === 'KeyD' && !/^[a-z]$/i.test(key.key));
/** @param {Key} key */
const plain = (key) => !key.ctrlKey && !key.altKey && !key.metaKey;

// The keys of the lesson: the next step, the one before, the start, the
// last, and play or pause; those of a presenter's remote, Page Down and
// Page Up, among them.
/** @type {Record<string, Action>} */
const LESSON = { ArrowRight: { type: 'next' }, PageDown: { type: 'next' }, ArrowLeft: { type: 'previous' },
                 PageUp: { type: 'previous' }, Home: { type: 'start' }, End: { type: 'last' }, ' ': { type: 'play' } };
// On the rods to build on: ← and → choose the rod, Home and End the first
// and the last, ↑ and ↓ set its height.
/** @type {Record<string, Action>} */
const ROD = { ArrowLeft: { type: 'rod', step: -1 }, ArrowRight: { type: 'rod', step: 1 }, Home: { type: 'rod', step: -Infinity },
              End: { type: 'rod', step: Infinity }, ArrowUp: { type: 'raise', step: 1 }, ArrowDown: { type: 'raise', step: -1 } };
/** @param {Key} key */
const remote = (key) => (plain(key) && key.key.startsWith('Page') ? LESSON[key.key] : undefined);

// What each key does, by what it is pressed on. In a field, a list or on a
// rod, only the remote's keys are the lesson's, so that a question asked,
// or a list chosen from, does not stop the remote; on a button, all but
// Space, which is the button's; elsewhere in the page, all, but only while
// the lesson is full screen, where nothing else is shown.
/** @type {Record<Pressed, (key: Key, state: State) => Action | undefined>} */
const TABLE = {
    line: (key) => (key.key === 'Enter' && plain(key) ? { type: 'enter' } :
        key.ctrlKey && !key.altKey && !key.metaKey && isD(key) ? { type: 'eof' } : undefined),
    guess: (key) => (key.key === 'Enter' && plain(key) ? { type: 'guess' } : remote(key)),
    count: remote,
    rod: (key) => (plain(key) ? ROD[key.key] : undefined) ?? remote(key),
    list: remote,
    button: (key) => (plain(key) && key.key !== ' ' ? LESSON[key.key] : undefined),
    lesson: (key) => (plain(key) ? LESSON[key.key] : undefined),
    page: (key, state) => (plain(key) && state.fullScreen ? LESSON[key.key] : undefined),
};

/**
 * What a key pressed on this does, or null where it is the browser's.
 * Safari's Enter that commits an input method's text says so only by its
 * key code.
 * @param {Key} key
 * @param {Pressed} on
 * @param {State} state
 * @returns {Action | null}
 */
export function keyed(key, on, state) {
    if (key.isComposing || key.keyCode === 229) {
        return null;
    }
    const action = TABLE[on](key, state);
    return action === undefined || !takes(state, action) ? null : action;
}
