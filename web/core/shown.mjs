// What the page shows of a state, worked out here so that the views only
// copy it into the page: which controls stand and which are enabled, what
// the figure marks and which of the program's counts it shows, the words
// of a step, of a question and of the score, and the notices. Words are
// Greek, then English.
import { MAX_BYTES } from './link.mjs';
import { asking, met, score, step } from './update.mjs';

/**
 * @typedef {import('./update.mjs').State} State
 * @typedef {import('./update.mjs').Notice} Notice
 * @typedef {import('./questions.mjs').Question} Question
 * @typedef {[greek: string, english: string]} Words
 */

/** @param {Notice} notice @returns {Words} */
function noticed(notice) {
    switch (notice.said) {
    case 'untyped':
        return notice.count === 1 ? ['1 γραμμή δεν γράφτηκε: το πρόγραμμα τελείωσε πρώτα.',
                                     '1 line was not typed: the program ended first.'] :
            [`${notice.count} γραμμές δεν γράφτηκαν: το πρόγραμμα τελείωσε πρώτα.`,
             `${notice.count} lines were not typed: the program ended first.`];
    case 'long link':
        return [`Ο σύνδεσμος έχει ${notice.bytes} byte, περισσότερα από ${MAX_BYTES}, και δεν γράφτηκε τίποτα.`,
                `The link is ${notice.bytes} bytes, over ${MAX_BYTES}, so nothing was typed.`];
    case 'unreadable link':
        return ['Ο σύνδεσμος δεν διαβάζεται ως γραμμές, και δεν γράφτηκε τίποτα.',
                'The link does not read as lines, so nothing was typed.'];
    case 'long session':
        return [`Η συνεδρία γράφεται σε ${notice.bytes} byte, περισσότερα από τα ${MAX_BYTES} ενός συνδέσμου: ` +
                'η διεύθυνση κρατά τις γραμμές ως εκεί.',
                `The session takes ${notice.bytes} bytes, over a link's ${MAX_BYTES}: ` +
                'the address keeps its lines up to there.'];
    }
}

/**
 * The run's controls and words. Run again, and again with the same lines,
 * stand once the program has ended, or where its run failed, but not where
 * the page's script did, which could run nothing.
 * @param {State} state
 */
export function consoleShown(state) {
    const over = state.status !== null;
    const again = state.failed ? state.failed.again : over;
    return {
        end: { disabled: state.run === 0 || over || state.failed !== null, hidden: over },
        /** @type {Words | null} */
        ended: over ? [`Το πρόγραμμα τελείωσε με κωδικό εξόδου ${state.status}`,
                       `The program ended with exit status ${state.status}`] : null,
        again, retype: again, link: over, shared: state.shared,
        notice: state.notice && noticed(state.notice),
    };
}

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

/**
 * A question, in words.
 * @param {Question} question
 * @returns {Words}
 */
const questionWords = (question) => (question.kind === 'pile' ?
    ['πόσες χάντρες θα στοιβαχτούν σε αυτή;', 'how many beads will pile on it?'] :
    [`μόλις διαβαστεί, πόσες χάντρες μετρά η σειρά ${question.k + 1} από πάνω;`,
     `once it is read, how many beads does row ${question.k + 1} from the top count?`]);

/**
 * The step in a sentence; rods count from 1. After the last, the rows hold
 * the values in order. Guessing first, the question asked; or, on a step
 * whose question was met, the question and how it went.
 * @param {State} state
 * @returns {Words | null}
 */
function stepWords(state) {
    const at = step(state);
    if (at === null || state.record === null) {
        return null;
    }
    const { loop, j, pile } = at;
    const rod = j + 1;
    const question = asking(state);
    if (question !== null) {
        const [greek, english] = questionWords(question);
        return state.unread ? [`Γράψτε έναν ακέραιο. Ράβδος ${rod}: ${greek}`, `Type a whole number. Rod ${rod}: ${english}`] :
            [`Ράβδος ${rod}: ${greek}`, `Rod ${rod}: ${english}`];
    }
    /** @type {Words} */
    let said;
    if (loop === 'drop') {
        said = [`${pile === 1 ? 'τη φτάνει 1 τιμή' : `τη φτάνουν ${pile} τιμές`}, και η στοίβα της είναι ${pile}`,
                `${pile} value${pile === 1 ? ' reaches' : 's reach'} it; its pile is ${pile}`];
    } else if (pile === 0) {
        said = ['η στοίβα της είναι άδεια και δεν φτάνει καμία σειρά', 'its pile is empty and reaches no row'];
    } else {
        const rows = pile === 1 ? ['στην κάτω σειρά', 'the bottom row'] :
            [`σε καθεμία από τις ${pile} κάτω σειρές`, `each of the bottom ${pile} rows`];
        said = [`η στοίβα της έχει ύψος ${pile} και δίνει μία χάντρα ${rows[0]}`,
                `its pile is ${pile} high and adds a bead to ${rows[1]}`];
    }
    let [greek, english] = said;
    if (state.at === state.record.steps.length - 1) {
        const sorted = state.record.sorted.join(', ');
        greek += `. Οι σειρές μετρούν τώρα τις τιμές με τη σειρά: ${sorted}`;
        english += `. The rows now count the values in order: ${sorted}`;
    }
    const here = met(state);
    if (here?.guessed) {
        const { question: asked, guessed: { how, said: guess } } = here;
        const [greekAsked, englishAsked] = questionWords(asked).map(upper);
        const wrong = asked.kind === 'pile' ? ['όχι.', 'not so.'] :
            [`όχι, μετρά ${asked.answer}.`, `not so, it counts ${asked.answer}.`];
        const went = { right: [`Απαντήσατε ${guess}: σωστά.`, `You said ${guess}: right.`],
                       wrong: [`Απαντήσατε ${guess}: ${wrong[0]}`, `You said ${guess}: ${wrong[1]}`],
                       skipped: ['Χωρίς απάντηση.', 'Passed by.'] }[how];
        greek += `. ${greekAsked} ${went[0]}`;
        english += `. ${englishAsked} ${went[1]}`;
    }
    return [`Ράβδος ${rod}: ${greek}`, `Rod ${rod}: ${english}`];
}

/**
 * The steps and the source: which controls are enabled, whether the steps
 * play and guessing is on, the question asked, for its field, the step in
 * words, which loop's line is lit with its variables' values, each a row
 * of cells marked where a counter grew, and the score once every question
 * is met.
 * @param {State} state
 */
export function stepsShown(state) {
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
        playing: state.playing, guessing: state.guessing, speed: state.speed,
        asked: question && askedMark(question),
        words: stepWords(state),
        lit: lit?.loop ?? null,
        values,
        /** @type {Words | null} */
        score: scored && [`Σωστές ${scored.right}, λάθος ${scored.wrong}, χωρίς απάντηση ${scored.skipped}`,
                          `${scored.right} right, ${scored.wrong} wrong, ${scored.skipped} skipped`],
    };
}
