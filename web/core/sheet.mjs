// The room of the worksheet, which printing the page gives: what it shows
// of a run, and the action that prints it.
import { asks, chain } from './change.mjs';
import { questions, shownQuestion } from './questions.mjs';
import { saying } from './words.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./change.mjs').Change} Change
 * @typedef {{ type: 'print' }} SheetAction
 */

// Its button, by its data-action, and what it asks.
export const buttons = /** @type {const} */ ({ print: { type: 'print' } });

/** @type {{ [T in SheetAction['type']]: (state: State, action: Extract<SheetAction, { type: T }>) => Change | undefined }} */
export const handlers = {
    // The worksheet of the session's values, which printing the page gives.
    print: (state) => (state.record ? chain(state, asks({ type: 'print' })) : undefined),
};

/**
 * The worksheet of a run, to print: the ten values, and how its drawings are
 * read; the rods with the values as rows of beads laid from the left, and
 * the same rods empty, to draw the fallen beads on; a blank for each
 * question that guessing first asks, and for each row read from the top;
 * then the answers, each what the program told, with the beads as they
 * fell. Drawn anew for each run and language. Before a sort, the words
 * that say what it needs, so that a sheet printed then is not blank.
 * @param {State} state
 */
export function worksheetShown(state) {
    const { record } = state;
    const say = saying(state);
    const title = say('sheetTitle');
    if (record === null) {
        return { drawn: state.lang, title, needs: say('sheetNeeds') };
    }
    /** Each bead, at its rod and its row as entered or fallen. @param {'from' | 'to'} row */
    const beads = (row) => record.beads.map((bead) => ({ j: bead.j, row: bead[row] }));
    return {
        drawn: `${state.lang} ${state.run}`, needs: null,
        title, name: say('sheetName'), values: say('sheetValues', record.entered.join(', ')), how: say('sheetRead'),
        asked: say('sheetQuestions'), rows: say('sheetRows'), answers: say('answers'),
        rods: record.piles.length, high: record.sorted.length,
        entered: { title: say('sheetEntered'), beads: beads('from') }, fall: { title: say('sheetFall'), beads: [] },
        fallen: { title: say('sheetFallen'), beads: beads('to') },
        // On paper, a row's count so far is asked of the fallen beads alone.
        questions: questions(state).map((question) => ({ text: shownQuestion(question, say).sheet, answer: String(question.answer) })),
        read: record.sorted.map((value, k) => ({ text: `${say('row', k + 1)}:`, answer: String(value) })),
    };
}
