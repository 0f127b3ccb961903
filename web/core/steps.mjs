// What the lesson's steps show: the controls that step and play, the
// speeds, the step in words, and the line of the sort's source that it
// runs, with its variables' values, all as the program told them.
import { SPEEDS } from './lesson.mjs';
import { unreachable } from './change.mjs';
import { asking, questionHere, shownQuestion } from './questions.mjs';
import { saying } from './words.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./questions.mjs').Question} Question
 * @typedef {import('./words.mjs').Say} Say
 * @typedef {import('./words.mjs').Control} Control
 * @typedef {import('./lesson.mjs').Listing} Listing
 */

/** @param {string} text */
const upper = (text) => text[0].toUpperCase() + text.slice(1);
/**
 * How a question met went, in words.
 * @param {Question} question
 * @param {import('./questions.mjs').Guess} guessed
 * @param {Say} say
 */
function went(question, { type, said }, say) {
    switch (type) {
    case 'skipped':
        return say('skipped');
    case 'right':
        return say('right', said);
    case 'wrong':
        return shownQuestion(question, say).wrong(said);
    default:
        return unreachable(type);
    }
}

/**
 * The step in sentences, each with its full stop; rods count from 1, and
 * are named by the code's j too. After the last, the rows hold the values
 * in order. Guessing first, the question asked; or, on a step whose
 * question was met, the question and how it went. Before the first, what
 * Next does. None while the fall is built.
 * @param {State} state
 * @param {Say} say
 */
function stepWords(state, say) {
    const { record } = state;
    if (record === null || state.building) {
        return null;
    }
    if (state.at === null) {
        return say('stepsHint');
    }
    const { type, j, pile } = record.steps[state.at];
    const rod = say('rodAt', j + 1, j);
    const question = asking(state);
    if (question !== null) {
        const asked = `${rod}: ${shownQuestion(question, say).asked}`;
        return state.unread ? `${say('unread')} ${asked}` : asked;
    }
    const said = pile === 0 ? say(type === 'drop' ? 'noneDropped' : 'empty') : say.count(type === 'drop' ? 'dropped' : 'counted', pile);
    const sentences = [`${rod}: ${said}`];
    if (state.at === record.steps.length - 1) {
        sentences.push(say('inOrder', record.sorted.join(', ')));
    }
    const here = questionHere(state);
    if (here?.guessed) {
        sentences.push(`${upper(shownQuestion(here.question, say).asked)} ${went(here.question, here.guessed, say)}`);
    }
    return sentences.join(' ');
}

/** @param {boolean} on */
const flag = (on) => String(on);

/**
 * The steps and the source: hidden while the fall is built; each button's
 * state; whether the steps play, and so which of play and pause stands;
 * the speeds to choose from, in words, and the one chosen; the step in
 * words, read out but while the steps play; the line of the listing that
 * the step runs, and its line in the file, with its variables' values,
 * each a row of cells marked where a counter grew; none of which a
 * question asked shows. Null before a sort.
 * @param {State} state
 * @param {Listing} listing
 */
export function stepsShown(state, listing) {
    const { record, at } = state;
    if (record === null) {
        return null;
    }
    const say = saying(state);
    const question = asking(state);
    const lit = record === null || at === null || state.building ? null : record.steps[at];
    /** @type {[name: string, cells: number[], grew?: boolean[]][]} */
    const values = lit === null || question !== null ? [] : [['j', [lit.j]], ['pile', [lit.pile]]];
    if (lit?.type === 'rows' && question === null) {
        values.push(['threshold', lit.turns.map((turn) => turn.threshold)],
                    ['counter', lit.turns.map((turn) => turn.counter), lit.turns.map((turn) => turn.reached)]);
    }
    const line = lit === null ? null : listing[lit.type];
    /** @type {Record<'start' | 'previous' | 'next' | 'play', Control>} */
    const buttons = {
        start: { ariaDisabled: 'false' }, previous: { ariaDisabled: flag(at === null) },
        next: { ariaDisabled: flag(at === record.steps.length - 1) }, play: { ariaDisabled: flag(question !== null) },
    };
    return {
        hidden: state.building, source: { hidden: state.building }, buttons, playing: state.playing,
        speeds: SPEEDS.map(({ ms, word }) => ({ value: String(ms), text: say(word) })), speed: String(state.speed),
        live: state.playing ? 'off' : 'polite',
        words: stepWords(state, say),
        line, number: line === null ? null : String(listing.first + line),
        values,
    };
}
