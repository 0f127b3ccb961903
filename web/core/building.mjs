// The room of building the fall by hand, first: the learner sets each
// rod's pile and counts each row of their own drawing, before the page
// shows the fall, and each check marks what is wrong. It owns those parts
// of the state, their actions, and what the task shows.
import { chain, focus } from './change.mjs';
import { beginQuiz, resume, still } from './lesson.mjs';
import { follow } from './link.mjs';
import { whole } from './quiz.mjs';
import { saying } from './words.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./change.mjs').Change} Change
 * @typedef {import('./change.mjs').Step} Step
 * @typedef {{ j: number, height: number, off: boolean }} Stroke
 *   where the pointer last set a pile; and whether it began on a pile's top bead and has not left it, so that
 *   it takes that bead off if it ends there
 *
 * @typedef {object} Building
 * @property {boolean} building  the learner builds the fall by hand, before the page shows it
 * @property {number[]} built  each rod's pile as the learner set it
 * @property {number} rod  the rod that the learner's keys set
 * @property {Stroke | null} stroke  the stroke of the pointer that goes on
 * @property {string[]} counted  each row's count as the learner typed it, from the top
 * @property {{ rods: boolean[], rows: boolean[], differ: boolean[], late: boolean } | null} wrong  what the last
 *   check found wrong, each row's count against the learner's own drawing; the drawing's rows that differ from
 *   the program's; and whether the program's fall had been shown
 * @property {boolean} unset  the last check found nothing built, and checked nothing
 * @property {number[]} misses  how many checks found each rod wrong
 * @property {{ rods: number, rows: number } | null} first  how many rods and rows were right at the first check
 * @property {boolean} overlaid  the program's fall is shown over the learner's drawing
 * @property {boolean} gaveUp  the learner asked to be shown the program's fall
 *
 * @typedef {{ type: 'buildFirst' } | { type: 'pile', j: number, height: number } | { type: 'stroke', j: number, height: number }
 *     | { type: 'lift' } | { type: 'rod', step: number } | { type: 'raise', step: number } | { type: 'check' }
 *     | { type: 'show' }} BuildingAction
 */

// What each run makes anew: nothing built, nothing checked.
/** @type {Omit<Building, 'building'>} */
export const anew = ({
    built: [], rod: 0, stroke: null, counted: [], wrong: null, unset: false, misses: [], first: null, overlaid: false, gaveUp: false,
});
/** @type {Building} */
export const building = { ...anew, building: false };
// Its buttons, by their data-action, and what each asks.
export const buttons = /** @type {const} */ ({ build: { type: 'buildFirst' }, check: { type: 'check' }, show: { type: 'show' } });

/**
 * The task to build on, made once for the run that sorted: each rod empty,
 * each row's count untyped.
 * @type {Step}
 */
export const task = ({ record, built }) => (record === null || built.length > 0 ? undefined :
    { built: record.piles.map(() => 0), counted: record.sorted.map(() => ''), misses: record.piles.map(() => 0) });

/**
 * The rows of the learner's drawing, from the top: how many of its piles
 * reach each. What is counted is the learner's, to check their reading of
 * it, not an answer of the program's.
 * @param {number[]} built
 * @param {number} rows
 */
export const drawnRows = (built, rows) => Array.from({ length: rows }, (_, k) => built.filter((height) => height >= rows - k).length);
/**
 * A pile set by the learner, as high as a rod can hold at most, and the
 * rod then chosen.
 * @param {number} j
 * @param {number} height
 * @returns {Step}
 */
const setPile = (j, height) => (state) => (state.record === null ? undefined : {
    built: state.built.with(j, Math.max(0, Math.min(state.record.sorted.length, Math.round(height)))), rod: j,
});

/** @type {{ [T in BuildingAction['type']]: (state: State, action: Extract<BuildingAction, { type: T }>) => Change | undefined }} */
export const handlers = {
    // Building the fall by hand first: turned on, before a sort, for the
    // runs to come, each of which then shows the rows as entered above rods
    // to build on, and no fall; at once, where the program has sorted, the
    // beads put back as entered, not flying up. The steps stand still, and
    // keep where they were, with any question asked. Turned off, they come
    // back there, the fall played where it never was. What is built stays
    // for the run; the address keeps the choice.
    buildFirst(state) {
        if (state.record === null) {
            return chain(state, () => ({ building: !state.building }), follow);
        }
        if (!state.building) {
            return chain(state, still, () => ({ building: true, stroke: null }), task, follow, focus('rod'));
        }
        return chain(state, () => ({ building: false, stroke: null }), follow, resume, beginQuiz,
                     (now) => (now.asked === null ? focus('build')(now) : focus('guess')(now)));
    },
    // A pile set by a click, a tap or a key.
    pile: (state, { j, height }) => chain(state, () => ({ stroke: null }), setPile(j, height)),
    // A stroke of the pointer sets the pile of each rod that it passes, on
    // its way from where it last set one, however fast it goes: the rods
    // between take the heights between. Begun on a pile's top bead, it takes
    // that bead off if it ends there, so that a tap can empty a rod.
    stroke(state, { j, height }) {
        const from = state.stroke;
        if (from === null) {
            return chain(state, setPile(j, height), () => ({ stroke: { j, height, off: height > 0 && height === state.built[j] } }));
        }
        if (j === from.j && height === from.height) {
            return undefined;
        }
        const passed = Array.from({ length: Math.abs(j - from.j) + 1 }, (_, n) => from.j + Math.sign(j - from.j) * n);
        return chain(state, ...passed.map((rod) => setPile(rod, rod === j ? height :
            from.height + (height - from.height) * (rod - from.j) / (j - from.j))), () => ({ stroke: { j, height, off: false } }));
    },
    lift(state) {
        const { stroke } = state;
        return stroke === null ? undefined : chain(state, () => ({ stroke: null }), stroke.off ? setPile(stroke.j, stroke.height - 1) : undefined);
    },
    // The keys choose a rod, and set its height.
    rod: (state, { step }) => chain(state, () => ({ rod: Math.max(0, Math.min(state.built.length - 1, state.rod + step)) }), focus('rod')),
    raise: (state, { step }) => setPile(state.rod, state.built[state.rod] + step)(state),
    // Each rod's pile against the pile that the program's drop told, and each
    // row's count against the learner's own drawing, since reading it is a
    // skill of its own; where the drawing's rows are not the program's, that
    // is said apart. What is wrong stays marked until a check finds it
    // right; once all is right, the program's fall is shown over the
    // drawing. A first check of nothing built, no pile set and no count
    // typed, checks nothing.
    check(state) {
        const { record } = state;
        if (record === null) {
            return undefined;
        }
        if (state.first === null && state.built.every((height) => height === 0) && state.counted.every((text) => text.trim() === '')) {
            return { unset: true };
        }
        const rods = state.built.map((height, j) => height !== record.piles[j]);
        const drawn = drawnRows(state.built, record.sorted.length);
        const rows = state.counted.map((text, k) => whole(text) !== drawn[k]);
        /** @param {boolean[]} marks */
        const right = (marks) => marks.filter((mark) => !mark).length;
        return { wrong: { rods, rows, differ: drawn.map((count, k) => count !== record.sorted[k]), late: state.gaveUp }, unset: false,
                 misses: state.misses.map((misses, j) => misses + Number(rods[j])),
                 first: state.first ?? { rods: right(rods), rows: right(rows) },
                 overlaid: state.overlaid || [...rods, ...rows].every((mark) => !mark) };
    },
    // The program's fall over the drawing, shown or hidden, once checked:
    // the checks after it say that it was shown.
    show: (state) => (state.first === null ? undefined : { overlaid: !state.overlaid, gaveUp: true }),
};

/**
 * A row's field for its count, typed in.
 * @param {State} state
 * @param {number} k
 * @param {string} text
 * @returns {Change}
 */
export const typed = (state, k, text) => ({ counted: state.counted.with(k, text) });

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

// How long the program's beads take to fall over the learner's drawing.
const FALLING_MS = 1500;
/** @param {boolean} on */
const flag = (on) => String(on);

/**
 * The fall built by hand: hidden but while the learner builds it; each
 * rod's pile as set, said in beads, the rod chosen, its mark where a check
 * found it wrong, and the program's pile where two checks did, said too;
 * each row's count as typed, and its mark; the program's beads, where its
 * fall is shown over the drawing, and how long they take to fall; showing
 * it, once checked; and what the checks found: nothing where nothing was
 * built, or the score of the first, what is marked, the drawing's rows
 * that are not the program's, and whether the program's fall had been
 * shown.
 * @param {State} state
 */
export function buildShown(state) {
    const { record, wrong } = state;
    if (record === null || !state.building) {
        return null;
    }
    const say = saying(state);
    const [rods, rows] = [record.piles.length, record.sorted.length];
    /** @param {boolean[]} marks */
    const marked = (marks) => marks.flatMap((mark, n) => (mark ? [String(n + 1)] : []));
    const answers = state.misses.map((misses, j) => (misses >= 2 ? record.piles[j] : null));
    /** @type {string[]} */
    const found = [];
    if (state.first !== null && wrong !== null) {
        const [rodsWrong, rowsWrong, differ] = [wrong.rods, wrong.rows, wrong.differ].map(marked);
        found.push(say('buildFirst', state.first.rods, rods, state.first.rows, rows));
        if (wrong.late) {
            found.push(say('buildAfterShow'));
        }
        found.push(rodsWrong.length + rowsWrong.length === 0 ? say('buildRight') :
            say('buildLeft', rodsWrong.length, rods, rowsWrong.length, rows));
        if (differ.length > 0) {
            found.push(say.count('buildDiffer', differ.length, say.list(differ)));
        }
        if (rodsWrong.length > 0 && answers.some((answer) => answer !== null)) {
            found.push(say('buildAnswers'));
        }
    }
    return {
        rods: state.built.map((height, j) => ({
            height, label: say('rod', j + 1), current: j === state.rod, wrong: wrong?.rods[j] ?? false, answer: answers[j],
            beads: [say.count('beadCount', height), ...answers[j] === null ? [] : [say('programPile', answers[j])]].join('; '),
        })),
        rows: state.counted.map((text, k) => ({ text, label: say('rowFromTop', k + 1), wrong: wrong?.rows[k] ?? false })),
        show: { ariaPressed: flag(state.overlaid), hidden: state.first === null },
        overlay: state.overlaid ? record.beads : null,
        moving: `${state.reduced ? 0 : FALLING_MS}ms`,
        score: state.unset ? say('buildUnset') : found.length === 0 ? null : found.join(' '),
    };
}
