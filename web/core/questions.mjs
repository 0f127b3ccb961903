// What guessing first asks of a run, in the order its steps come: no more
// than a dozen, each one whose answer the page does not show when it asks,
// each answer a value that the program told. Which told values to ask
// about is chosen here; none is worked out. And, of a state, which are the
// quiz's, which is asked, which a step asks, and how the quiz went.
//
// In the drop, the corners of the staircase of piles: the first rod, and
// each rod where the pile changes, that is, where a value's row of beads,
// which reached the rod before, ends. In the rows, at a few of those rods,
// the count of the first row that the rod's pile reaches, once the rod is
// read; only where the next rod reaches that row too, since the row's last
// count is on the page already, among the rows after the fall.

import { unreachable } from './change.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./words.mjs').Say} Say
 * @typedef {import('../run/record.mjs').RunRecord} RunRecord
 * @typedef {{ type: 'pile', at: number, j: number, answer: number }
 *     | { type: 'counter', at: number, j: number, k: number, answer: number }} Question
 *   the pile on rod j, at step at; or row k's count after rod j
 * @typedef {{ type: 'right' | 'wrong' | 'skipped', said: string }} Guess  how a question went, and the guess as typed
 */
const MOST = 12;
const ROWS_MOST = 3;

/** @type {WeakMap<RunRecord, Question[]>} */
const asked = new WeakMap();
/**
 * The questions of a run, worked out once for its record.
 * @param {RunRecord} record
 * @returns {Question[]}
 */
export function questionsOf(record) {
    const known = asked.get(record) ?? choose(record);
    asked.set(record, known);
    return known;
}

/** @param {RunRecord} record @returns {Question[]} */
function choose({ steps }) {
    const drop = steps.flatMap((step) => (step.type === 'drop' ? [step] : []));
    const rows = steps.flatMap((step) => (step.type === 'rows' ? [step] : []));
    const corners = drop.filter((step, j) => j === 0 || step.turns.some((turn, i) => drop[j - 1].turns[i].bead && !turn.bead));
    /** @type {Question[]} */
    const piles = corners.map((step) => ({ type: 'pile', at: steps.indexOf(step), j: step.j, answer: step.pile }));
    /** @type {Question[]} */
    const counters = corners.flatMap(({ j }) => {
        const turn = rows[j].turns.find((row) => row.reached);
        return turn && rows[j + 1]?.turns[turn.k].reached ?
            [{ type: 'counter', at: steps.indexOf(rows[j]), j, k: turn.k, answer: turn.counter }] : [];
    });
    return [...piles, ...spread(counters, Math.min(ROWS_MOST, MOST - piles.length))];
}

/**
 * So many of the list, the first, the last and those evenly between.
 * @template T
 * @param {T[]} list
 * @param {number} many
 */
function spread(list, many) {
    if (list.length <= many) {
        return list;
    }
    return Array.from({ length: many }, (_, n) => list[many === 1 ? 0 : Math.round(n * (list.length - 1) / (many - 1))]);
}

/** The run's questions, none before a sort. @param {State} state */
export const questions = (state) => (state.record === null ? [] : questionsOf(state.record));
/**
 * Whether a question is the quiz's: one of a step after the one it began
 * after.
 * @param {State} state
 * @param {Question} question
 */
export const quizzed = (state, question) => question.at > state.from;
/** The question asked, or null. @param {State} state */
export const asking = (state) => (state.asked === null ? null : questions(state)[state.asked] ?? null);
/**
 * The question that a step reached going on asks first: the quiz's, not
 * met yet; or none.
 * @param {State} state
 * @param {number} at
 */
export function askedAt(state, at) {
    const open = questions(state).findIndex((question, n) => question.at === at && quizzed(state, question) &&
                                                             state.guesses[n] === undefined);
    return state.guessing && open >= 0 ? open : null;
}
/**
 * The step of the first question of a quiz of the whole run not yet begun,
 * asked at once, wherever the learner stands, but while the fall is built.
 * @param {State} state
 */
export function opening(state) {
    const [first] = questions(state);
    return state.guessing && !state.building && state.from < 0 && first && state.guesses.every((guess) => guess === undefined) ?
        first.at : null;
}
/**
 * The question on the step shown, and how it went, or null where the step
 * has none.
 * @param {State} state
 */
export function questionHere(state) {
    const all = questions(state);
    const n = all.findIndex((question) => question.at === state.at);
    return n < 0 ? null : { question: all[n], guessed: state.guesses[n] };
}
/**
 * Once every question of the quiz is met: how many were guessed right and
 * wrong, and how many passed by.
 * @param {State} state
 */
export function score(state) {
    const quiz = questions(state).flatMap((question, n) => (quizzed(state, question) ? [state.guesses[n]] : []));
    if (quiz.length === 0 || quiz.includes(undefined)) {
        return null;
    }
    /** @param {Guess['type']} type */
    const count = (type) => quiz.filter((guess) => guess?.type === type).length;
    return { right: count('right'), wrong: count('wrong'), skipped: count('skipped') };
}

/**
 * The rods from the first to rod j, counted from 0: one, two, or more.
 * @param {number} j
 * @param {Say} say
 */
const rodsTo = (j, say) => (j === 0 ? say('rodsOne') : j === 1 ? say('rodsTwo') : say('rodsTo', j + 1));
/**
 * A question as the page shows it, by its kind: its mark on the figure;
 * the row whose count it hides, or none, for a pile, which hides the
 * step's pile; its words, on the screen and on paper; and those of a wrong
 * guess at it.
 * @param {Question} question
 * @param {Say} say
 * @returns {{ mark: string, row: number | null, asked: string, sheet: string, wrong: (said: string) => string }}
 */
export function shownQuestion(question, say) {
    switch (question.type) {
    case 'pile':
        return { mark: `pile ${question.j}`, row: null, asked: say('pileAsked'),
                 sheet: `${say('rod', question.j + 1)}: ${say('pileAsked')}`, wrong: (said) => say('wrong', said) };
    case 'counter':
        return { mark: `counter ${question.j} ${question.k}`, row: question.k,
                 asked: say('counterAsked', question.k + 1, rodsTo(question.j, say)),
                 sheet: say('sheetCounterAsked', question.k + 1, rodsTo(question.j, say)),
                 wrong: (said) => say('wrongCount', said, question.answer) };
    default:
        return unreachable(question);
    }
}
