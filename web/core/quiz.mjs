// The room of guessing first: the quiz that asks, at the steps where the
// piles change, what the program is about to tell, and checks each guess
// against what it told. It owns those parts of the state, their actions,
// and what the field for a guess and the score show.
import { asks, chain } from './change.mjs';
import { beginQuiz, meet } from './lesson.mjs';
import { follow } from './link.mjs';
import { asking, questions, quizzed, score } from './questions.mjs';
import { saying } from './words.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./change.mjs').Change} Change
 * @typedef {import('./questions.mjs').Guess} Guess
 * @typedef {import('./questions.mjs').Question} Question
 *
 * @typedef {object} Quiz
 * @property {boolean} guessing  guessing first is on
 * @property {number} from  the step that the quiz began after, -1 where it began before the first: it asks
 *   only of the steps after it
 * @property {number | null} asked  the question asked, in the run's questions
 * @property {boolean} unread  the last guess did not read as a whole number
 * @property {(Guess | undefined)[]} guesses  how each question went, once it was met
 * @property {string} guessText  what the field for a guess holds
 *
 * @typedef {{ type: 'guessFirst' } | { type: 'guess' }} QuizAction
 */

// What each run makes anew: a quiz not begun.
/** @type {Omit<Quiz, 'guessing'>} */
export const anew = ({ from: -1, asked: null, unread: false, guesses: [], guessText: '' });
/** @type {Quiz} */
export const quiz = { ...anew, guessing: false };
// Its button, by its data-action, and what it asks.
export const buttons = /** @type {const} */ ({ guess: { type: 'guessFirst' } });

/**
 * What the learner typed, as a whole number from 0, or null where it does
 * not read as one.
 * @param {string} text
 */
export const whole = (text) => (/^\s*\d+\s*$/.test(text) ? Number(text) : null);
/**
 * A guess, right or wrong against what the program told, or null where it
 * does not read as a whole number.
 * @param {Question} question
 * @param {string} text
 * @returns {Guess | null}
 */
function mark(question, text) {
    const number = whole(text);
    return number === null ? null : { type: number === question.answer ? 'right' : 'wrong', said: text.trim() };
}

/** @type {{ [T in QuizAction['type']]: (state: State, action: Extract<QuizAction, { type: T }>) => Change | undefined }} */
export const handlers = {
    // Guessing first, turned on, starts a quiz: from the rows as entered or
    // a fall, of every step, the first asked at once; at a step, which the
    // learner keeps, of the steps after it. Turned off, the quiz ends. The
    // address keeps the choice.
    guessFirst: (state) => chain(state, (now) => ({ guessing: !now.guessing, from: now.guessing ? -1 : now.at ?? -1, asked: null,
                                                    unread: false, guesses: [] }), follow, beginQuiz),
    // The learner's guess at what is asked, against what the program told.
    // A guess that does not read as one is asked again, selected, so that
    // what is typed next takes its place.
    guess(state) {
        const question = asking(state);
        if (question === null) {
            return undefined;
        }
        const guess = mark(question, state.guessText);
        return guess === null ? chain(state, () => ({ unread: true }), asks({ type: 'focus', on: 'guess', select: true })) :
            meet(state, guess);
    },
};

/**
 * The field for a guess, typed in.
 * @param {State} state
 * @param {string} text
 * @returns {Change}
 */
export const typed = (state, text) => ({ guessText: text });

/**
 * The quiz as shown: the field for a guess, with what it holds, shown for
 * the question asked and described by it; and the score, once every
 * question of the quiz is met, or, where it began at a step, how many
 * questions it has after it. None while the fall is built.
 * @param {State} state
 */
export function quizShown(state) {
    const say = saying(state);
    const question = state.building ? null : asking(state);
    const scored = score(state);
    const left = questions(state).filter((each) => quizzed(state, each)).length;
    return {
        guess: { hidden: question === null, text: state.guessText },
        score: state.building || state.record === null ? null :
            scored !== null ? say('score', scored.right, scored.wrong, scored.skipped) :
            !state.guessing || state.from < 0 ? null : left === 0 ? say('quizNone') : say.count('quizFrom', left),
    };
}
