// What the learner's keys and buttons ask of the core: a key in the field
// for a line, as a terminal's line discipline takes it; in the lesson, as a
// presenter's remote sends it too; and each button, by its data-action.

/**
 * @typedef {import('./state.mjs').Action} Action
 * @typedef {import('./state.mjs').Button} Button
 * @typedef {Pick<KeyboardEvent, 'key' | 'code' | 'keyCode' | 'ctrlKey' | 'altKey' | 'metaKey' | 'isComposing'>} Key
 */

// Ctrl+D is the key that a Latin layout calls D, wherever it is; on a layout
// without Latin letters, such as the Greek one, it is the key where D is.
/** @param {Key} key */
const isD = (key) => key.key.toLowerCase() === 'd' || (key.code === 'KeyD' && !/^[a-z]$/i.test(key.key));

/**
 * In the field for a line: Enter sends it; Ctrl+D sends it without a line
 * break, or ends the input on an empty line. Safari's Enter that commits an
 * input method's text says so only by its key code.
 * @param {Key} key
 * @returns {'enter' | 'eof' | null}
 */
export function lineKey(key) {
    if (key.isComposing || key.keyCode === 229) {
        return null;
    }
    if (key.key === 'Enter') {
        return 'enter';
    }
    return key.ctrlKey && !key.altKey && !key.metaKey && isD(key) ? 'eof' : null;
}

// The keys of the lesson: the next step, the one before, the start, the
// last, and play or pause. Pressed on a button, Space is the button's; in
// a field or a list, only the remote's keys are the lesson's, so that a
// question asked, or a list chosen from, does not stop the remote;
// elsewhere in the page, all, but only while the lesson is full screen,
// where nothing else is shown.
/** @type {Record<string, Action>} */
const LESSON_KEYS = { ArrowRight: { type: 'next' }, PageDown: { type: 'next' }, ArrowLeft: { type: 'previous' },
                      PageUp: { type: 'previous' }, Home: { type: 'start' }, End: { type: 'last' }, ' ': { type: 'play' } };
/** @param {string} key */
const remote = (key) => key.startsWith('Page');
/** @type {Record<'lesson' | 'button' | 'field' | 'list' | 'page', (key: string, fullscreen: boolean) => boolean>} */
const TAKEN = { lesson: () => true, button: (key) => key !== ' ', field: remote, list: remote, page: (_, fullscreen) => fullscreen };
/**
 * What a key does, on what it is pressed, or null.
 * @param {string} key
 * @param {keyof typeof TAKEN} on
 * @param {boolean} fullscreen
 */
export const lessonKey = (key, on, fullscreen) => (TAKEN[on](key, fullscreen) ? LESSON_KEYS[key] ?? null : null);

/** What each button asks, by its data-action. @type {{ [B in Button]: Action }} */
export const BUTTONS = {
    again: { type: 'again' }, retype: { type: 'retype' }, share: { type: 'share' }, embed: { type: 'embed' },
    print: { type: 'print' }, start: { type: 'start' }, previous: { type: 'previous' }, next: { type: 'next' },
    play: { type: 'play' }, guess: { type: 'guess' }, build: { type: 'build' }, fullscreen: { type: 'project' },
    check: { type: 'check' }, show: { type: 'show' },
};

// On the rods to build on: ← and → choose the rod, Home and End the first
// and the last, ↑ and ↓ set its height.
/** @type {Record<string, Action>} */
const BUILD_KEYS = { ArrowLeft: { type: 'rod', step: -1 }, ArrowRight: { type: 'rod', step: 1 },
                     Home: { type: 'rod', step: -Infinity }, End: { type: 'rod', step: Infinity },
                     ArrowUp: { type: 'raise', step: 1 }, ArrowDown: { type: 'raise', step: -1 } };
/** What a key does on the rods to build on, or null. @param {string} key */
export const buildKey = (key) => BUILD_KEYS[key] ?? null;

/**
 * The rod and the height that a pointer is nearest, on rods drawn in box:
 * the rows counted up from its bottom, the one it is in reached; below the
 * bottom, none. A finger need not be precise.
 * @param {{ x: number, y: number }} point
 * @param {{ left: number, bottom: number, width: number, height: number }} box
 * @param {number} rods
 * @param {number} rows
 */
export function pointed({ x, y }, { left, bottom, width, height }, rods, rows) {
    const j = Math.floor((x - left) * rods / width);
    const reached = y > bottom ? 0 : Math.floor((bottom - y) * rows / height) + 1;
    return { j: Math.max(0, Math.min(rods - 1, j)), height: Math.max(0, Math.min(rows, reached)) };
}
