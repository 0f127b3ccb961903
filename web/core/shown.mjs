// What the page shows of a state, worked out here so that the views only
// copy it into the page: which controls stand and which are enabled, what
// the figure marks and which of the program's counts it shows, the words
// of a step, of a question and of the score, and the notices, in the
// page's language.
import { MAX_BYTES } from './link.mjs';
import { asking, met, score, step } from './update.mjs';
import { counted, said } from './words.mjs';

/**
 * @typedef {import('./update.mjs').State} State
 * @typedef {import('./update.mjs').Notice} Notice
 * @typedef {import('./questions.mjs').Question} Question
 * @typedef {import('./words.mjs').Words} Words
 */

/**
 * What is said of a state: a row of the table in the state's language.
 * @param {State} state
 * @param {Words} words
 */
const saying = (state, words) => (/** @type {string} */ key, /** @type {(string | number)[]} */ ...values) =>
    said(words, state.lang, key, ...values);

/**
 * A notice, in words.
 * @param {Notice} notice
 * @param {ReturnType<typeof saying>} say
 */
function noticed(notice, say) {
    switch (notice.said) {
    case 'untyped':
        return say(counted('untyped', notice.count), notice.count);
    case 'long link':
        return say('longLink', notice.bytes, MAX_BYTES);
    case 'unreadable link':
        return say('unreadable');
    case 'long session':
        return say('longSession', notice.bytes, MAX_BYTES);
    case 'from disk':
        return say('fromDisk');
    }
}

/**
 * The run's controls and words. Run again, and again with the same lines,
 * stand once the program has ended, or where its run failed, but not where
 * the page's script did, which could run nothing.
 * @param {State} state
 * @param {Words} words
 */
export function consoleShown(state, words) {
    const say = saying(state, words);
    const over = state.status !== null;
    const again = state.failed ? state.failed.again : over;
    return {
        end: { disabled: state.run === 0 || over || state.failed !== null, hidden: over },
        ended: state.status === null ? null : say('ended', state.status),
        again, retype: again, link: over, print: state.record !== null, shared: state.shared,
        // A frame's code, its attributes' values written as HTML does.
        embed: state.embedded && `<iframe src="${html(state.embedded)}" title="${html(say('embedTitle'))}" ` +
            'width="900" height="650" loading="lazy" allow="fullscreen"></iframe>',
        notice: state.notice && noticed(state.notice, say),
    };
}

/** @param {string} text */
const html = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

/** @param {Question} question */
const askedMark = (question) => (question.kind === 'pile' ? `pile ${question.j}` : `counter ${question.j} ${question.k}`);

/**
 * The figure of the beads: the fall's state or the step's mark, the
 * question and how it went; which rods' beads have fallen (those before
 * fallen) and which are not yet read into the rows (those from faint on);
 * the rod that the step is on, with its pile; each row's count at its end;
 * and the rod whose beads light, where a pile was guessed wrong. A step
 * that asks is drawn as the step before it, so that it gives away nothing:
 * its rod not yet fallen or read, its pile or its row's count a question
 * mark. Null before a sort.
 * @param {State} state
 */
export function figureShown(state) {
    const { record, fall } = state;
    if (record === null) {
        return null;
    }
    const rods = record.piles.length;
    const at = step(state);
    const question = asking(state);
    const here = met(state);
    const done = question ? 0 : 1;
    // The rows read, or the counters so far, those of the step before where
    // the step asks a row's, which is not shown; none in the drop.
    const counts = at === null ? record.sorted.map(String) : record.sorted.map(() => '');
    const shown = question && state.at !== null ? record.steps[state.at - 1] : at;
    if (shown?.loop === 'rows') {
        for (const { k, counter } of shown.told) {
            counts[k] = String(counter);
        }
    }
    if (question?.kind === 'counter') {
        counts[question.k] = '?';
    }
    return {
        state: at ? 'steps' : fall,
        at: at && `${at.loop} ${at.j}`,
        asked: question && askedMark(question),
        guessed: here?.guessed?.how ?? null,
        fallen: at?.loop === 'drop' ? at.j + done : at === null && fall === 'entered' ? 0 : rods,
        faint: at?.loop === 'rows' ? at.j + done : rods,
        current: at?.j ?? 0,
        pile: question?.kind === 'pile' ? '?' : String(at?.pile ?? ''),
        counts,
        reach: here?.guessed?.how === 'wrong' && here.question.kind === 'pile' ? here.question.j : null,
        moving: state.moving,
    };
}

/** @param {string} text */
const upper = (text) => text[0].toUpperCase() + text.slice(1);

/** @param {Question} question @param {ReturnType<typeof saying>} say */
const questionWords = (question, say) => (question.kind === 'pile' ? say('pileAsked') : say('counterAsked', question.k + 1));

/**
 * The step in a sentence; rods count from 1. After the last, the rows hold
 * the values in order. Guessing first, the question asked; or, on a step
 * whose question was met, the question and how it went.
 * @param {State} state
 * @param {ReturnType<typeof saying>} say
 */
function stepWords(state, say) {
    const at = step(state);
    if (at === null || state.record === null) {
        return null;
    }
    const { loop, j, pile } = at;
    const rod = say('rod', j + 1);
    const question = asking(state);
    if (question !== null) {
        const asked = `${rod}: ${questionWords(question, say)}`;
        return state.unread ? `${say('unread')} ${asked}` : asked;
    }
    const sentences = [`${rod}: ${loop === 'drop' ? say(counted('dropped', pile), pile) : pile === 0 ? say('empty') :
        say(counted('counted', pile), pile)}`];
    if (state.at === state.record.steps.length - 1) {
        sentences.push(say('inOrder', state.record.sorted.join(', ')));
    }
    const here = met(state);
    if (here?.guessed) {
        const { question: asked, guessed: { how, said: guess } } = here;
        const went = how === 'skipped' ? say('skipped') : how === 'right' ? say('right', guess) :
            asked.kind === 'pile' ? say('wrong', guess) : say('wrongCount', guess, asked.answer);
        sentences.push(`${upper(questionWords(asked, say))} ${went}`);
    }
    return sentences.join('. ');
}

/**
 * The steps and the source: which controls are enabled, whether the steps
 * play and guessing is on, the question asked, for its field, the step in
 * words, which loop's line is lit with its variables' values, each a row
 * of cells marked where a counter grew, and the score once every question
 * is met.
 * @param {State} state
 * @param {Words} words
 */
export function stepsShown(state, words) {
    const say = saying(state, words);
    const { record, at } = state;
    const here = step(state);
    const question = asking(state);
    const lit = question === null ? here : null;
    /** @type {[name: string, cells: number[], grew?: boolean[]][]} */
    const values = lit === null ? [] : [['j', [lit.j]], ['pile', [lit.pile]]];
    if (lit?.loop === 'rows') {
        values.push(['threshold', lit.told.map((turn) => turn.threshold)],
                    ['counter', lit.told.map((turn) => turn.counter), lit.told.map((turn) => turn.reached)]);
    }
    const scored = score(state);
    return {
        source: record !== null,
        disabled: { previous: at === null, next: record !== null && at === record.steps.length - 1, play: question !== null },
        playing: state.playing, guessing: state.guessing, speed: state.speed, full: state.full, fullscreen: state.fullscreen,
        asked: question && askedMark(question),
        words: stepWords(state, say),
        lit: lit?.loop ?? null,
        values,
        score: scored && say('score', scored.right, scored.wrong, scored.skipped),
    };
}

/**
 * The worksheet of a run, to print: the ten values, as rows of beads laid
 * from the left on the rods, and the same rods empty, to draw the fallen
 * beads on; a blank for each question that guessing first asks, and for
 * each row read from the top; then the answers, each what the program
 * told, with the beads as they fell. Null before a sort.
 * @param {State} state
 * @param {Words} words
 */
export function worksheetShown(state, words) {
    const { record } = state;
    if (record === null) {
        return null;
    }
    const say = saying(state, words);
    const rods = record.piles.length;
    return {
        title: say('sheetTitle'), values: say('sheetValues', record.entered.join(', ')), entered: say('sheetEntered'),
        fall: say('sheetFall'), asked: say('sheetQuestions'), rows: say('sheetRows'), answers: say('answers'), rods,
        // Each bead: its rod, and its row as entered and fallen.
        beads: record.beads,
        questions: state.questions.map((question) => ({
            text: `${say('rod', question.j + 1)}: ${questionWords(question, say)}`, answer: String(question.answer) })),
        read: record.sorted.map((value, k) => ({ text: `${say('row', k + 1)}:`, answer: String(value) })),
    };
}