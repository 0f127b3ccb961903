// What the page shows of a state, worked out here so that each view only
// copies it into the page: which controls stand, which are enabled or
// pressed, what the figure marks and which of the program's counts it
// shows, the page's words, those of a step, of a question and of the
// score, and the notices, in the page's language.
import { MAX_BYTES, sessionLink } from './link.mjs';
import { asking, live, questionHere, quizzed, score, stepAt } from './state.mjs';
import { LANGUAGES, said, saidOf } from './words.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./state.mjs').Notice} Notice
 * @typedef {import('./state.mjs').Button} Button
 * @typedef {import('./questions.mjs').Question} Question
 * @typedef {import('./words.mjs').Words} Words
 * @typedef {import('./words.mjs').Word} Word
 * @typedef {((key: Word, ...values: (string | number)[]) => string)
 *     & { count: (key: Word, count: number, ...values: (string | number)[]) => string, list: (items: string[]) => string }} Say
 *   a row's text; one for a count; items listed, as "3, 5 and 7"
 *
 * What a view writes of a control, by the names of the element's own
 * properties.
 * @typedef {{ hidden?: boolean, disabled?: boolean, ariaDisabled?: string, ariaPressed?: string }} Control
 *
 * Where the sort's loops stand in their file: the file's line of the
 * listing's first, and the listing's lines that each loop's step runs.
 * @typedef {{ first: number, drop: number, rows: number }} Listing
 */

/** What is said of a state: a row of the table in the state's language. @param {State} state @param {Words} words */
const saying = (state, words) => /** @type {Say} */ (Object.assign(
    (/** @type {Word} */ key, /** @type {(string | number)[]} */ ...values) => said(words, state.lang, key, ...values), {
        count: (/** @type {Word} */ key, /** @type {number} */ count, /** @type {(string | number)[]} */ ...values) =>
            saidOf(words, state.lang, key, count, ...values),
        list: (/** @type {string[]} */ items) => new Intl.ListFormat(state.lang).format(items),
    }));

// How long the program's beads take to fall over the learner's drawing.
const FALLING_MS = 1500;
// The example: values equal, a 0, a 50 and one out of range.
const EXAMPLE = ['7', '3', '51', '50', '0', '12', '3', '9', '1', '44', '3'];
// The size of a course page's frame, where its column is wide enough; in a
// narrower one, as on a phone, the frame takes the column's width.
const FRAME = { width: 900, height: 650 };

/**
 * A notice, in words.
 * @param {Notice} notice
 * @param {Say} say
 */
function noticed(notice, say) {
    switch (notice.said) {
    case 'unused':
        return say.count(notice.values ? 'unusedValues' : 'unusedLines', notice.count);
    case 'long link':
        return say('longLink', notice.bytes, MAX_BYTES);
    case 'unreadable link':
        return say('unreadable');
    case 'long session':
        return say('longSession', notice.bytes, MAX_BYTES);
    case 'from disk':
        return say('fromDisk', say(notice.on === 'share' ? 'theLink' : 'theEmbed'));
    case 'copied':
        return say(notice.on === 'share' ? 'copiedLink' : 'copiedEmbed');
    case 'not copied':
        return say('notCopied');
    }
}

/**
 * The terminal: the run it shows, what the field for a line is to hold, and
 * whether it takes lines; whether the program waits, and its exit status.
 * @param {State} state
 */
export const screenShown = (state) => ({
    run: state.run, field: state.field, disabled: !live(state), reading: state.reading && state.failed === null,
    status: state.status === null ? null : String(state.status),
});

/** @param {boolean} on */
const flag = (on) => String(on);

/**
 * The run's controls and words. Run again, and again with the same lines,
 * stand once the program has ended, or where its run failed, but not where
 * the page's script did, which could run nothing. The teacher's controls,
 * the embed code and the worksheet, are not the learner's in a course
 * page's frame. The modes, guessing first and building first, stand from
 * the start, to be chosen before the values are typed. A notice of a copy
 * is said again at each copy.
 * @param {State} state
 * @param {Words} words
 */
export function consoleShown(state, words) {
    const say = saying(state, words);
    const over = state.status !== null;
    const again = state.failed ? state.failed.again : over;
    /** @type {Record<'again' | 'retype' | 'share' | 'embed' | 'print' | 'guess' | 'build' | 'fullscreen', Control>} */
    const buttons = {
        again: { hidden: !again }, retype: { hidden: !again }, share: { hidden: !over },
        embed: { hidden: !over || state.framed }, print: { hidden: state.record === null || state.framed },
        guess: { ariaPressed: flag(state.guessing) }, build: { ariaPressed: flag(state.building) },
        fullscreen: { ariaPressed: flag(state.fullscreen), hidden: !state.full || state.record === null },
    };
    return {
        end: { disabled: !live(state), hidden: over }, buttons,
        ended: state.status === null ? null : say('ended', state.status),
        shared: state.shared,
        // A frame's code, its attributes' values written as HTML does.
        embed: state.embedded && `<iframe src="${html(state.embedded)}" title="${html(say('embedTitle'))}" ` +
            `width="${FRAME.width}" height="${FRAME.height}" style="width:100%;max-width:${FRAME.width}px" loading="lazy" ` +
            'allow="fullscreen"></iframe>',
        notice: state.notice && noticed(state.notice, say),
        copies: state.notice?.said === 'copied' || state.notice?.said === 'not copied' ? state.notice.copy : 0,
    };
}

/** @param {string} text */
const html = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

/** @param {Question} question */
const askedMark = (question) => (question.kind === 'pile' ? `pile ${question.j}` : `counter ${question.j} ${question.k}`);

/**
 * The figure of the beads: the record it is drawn from; the fall's state
 * or the step's mark, the question and how it went; which rods' beads have
 * fallen (those before fallen) and which are not yet read into the rows
 * (those from faint on); the rod that the step is on, with its pile; each
 * row's count at its end; and the rod whose beads light, where a pile was
 * guessed wrong. A step that asks is drawn as the step before it, so that
 * it gives away nothing: its rod not yet fallen or read, its pile or its
 * row's count a question mark. Null before a sort.
 * @param {State} state
 */
export function figureShown(state) {
    const { record, building } = state;
    if (record === null) {
        return null;
    }
    // Built first, the rows as entered, whatever step the lesson keeps.
    const fall = building ? 'entered' : state.fall;
    const rods = record.piles.length;
    const at = building ? null : stepAt(state);
    const question = building ? null : asking(state);
    const here = building ? null : questionHere(state);
    const done = question ? 0 : 1;
    // The rows read, or the counters so far, those of the step before where
    // the step asks a row's, which is not shown; none in the drop.
    const counts = at === null ? record.sorted.map(String) : record.sorted.map(() => '');
    const shown = question && state.at !== null ? record.steps[state.at - 1] : at;
    if (shown?.loop === 'rows') {
        for (const { k, counter } of shown.turns) {
            counts[k] = String(counter);
        }
    }
    if (question?.kind === 'counter') {
        counts[question.k] = '?';
    }
    return {
        record, building,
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
        moving: `${state.moving}ms`,
    };
}

/** @param {string} text */
const upper = (text) => text[0].toUpperCase() + text.slice(1);

/**
 * The rods from the first to rod j, counted from 0: one, two, or more.
 * @param {number} j
 * @param {Say} say
 */
const rodsTo = (j, say) => (j === 0 ? say('rodsOne') : j === 1 ? say('rodsTwo') : say('rodsTo', j + 1));
/** @param {Question} question @param {Say} say */
const questionWords = (question, say) => (question.kind === 'pile' ? say('pileAsked') :
    say('counterAsked', question.k + 1, rodsTo(question.j, say)));

/**
 * The step in sentences, each with its full stop; rods count from 1, and
 * are named by the code's j too. After the last, the rows hold the values
 * in order. Guessing first, the question asked; or, on a step whose
 * question was met, the question and how it went. None while the fall is
 * built.
 * @param {State} state
 * @param {Say} say
 */
function stepWords(state, say) {
    const at = stepAt(state);
    if (at === null || state.record === null || state.building) {
        return null;
    }
    const { loop, j, pile } = at;
    const rod = say('rodAt', j + 1, j);
    const question = asking(state);
    if (question !== null) {
        const asked = `${rod}: ${questionWords(question, say)}`;
        return state.unread ? `${say('unread')} ${asked}` : asked;
    }
    const said = pile === 0 ? say(loop === 'drop' ? 'noneDropped' : 'empty') : say.count(loop === 'drop' ? 'dropped' : 'counted', pile);
    const sentences = [`${rod}: ${said}`];
    if (state.at === state.record.steps.length - 1) {
        sentences.push(say('inOrder', state.record.sorted.join(', ')));
    }
    const here = questionHere(state);
    if (here?.guessed) {
        const { question: asked, guessed: { how, said: guess } } = here;
        const went = how === 'skipped' ? say('skipped') : how === 'right' ? say('right', guess) :
            asked.kind === 'pile' ? say('wrong', guess) : say('wrongCount', guess, asked.answer);
        sentences.push(`${upper(questionWords(asked, say))} ${went}`);
    }
    return sentences.join(' ');
}

/**
 * The quiz's score once every question is met; before, where it began at a
 * step, how many questions it has after it.
 * @param {State} state
 * @param {Say} say
 */
function scoreWords(state, say) {
    const scored = score(state);
    if (scored !== null) {
        return say('score', scored.right, scored.wrong, scored.skipped);
    }
    const quiz = state.questions.filter((question) => quizzed(state, question)).length;
    return !state.guessing || state.from < 0 || state.record === null ? null :
        quiz === 0 ? say('quizNone') : say.count('quizFrom', quiz);
}

/**
 * The steps and the source: each button's state; whether the steps play,
 * and their speed; the field for a guess, shown for the question asked;
 * the step in words, read out but while the steps play; the line of the
 * listing that the step runs, and its line in the file, with its
 * variables' values, each a row of cells marked where a counter grew; and
 * the score once every question is met.
 * @param {State} state
 * @param {Words} words
 * @param {Listing} listing
 */
export function stepsShown(state, words, listing) {
    const say = saying(state, words);
    const { record, at } = state;
    const question = asking(state);
    const lit = stepAt(state);
    // A question asked shows its line, but not the values that answer it.
    /** @type {[name: string, cells: number[], grew?: boolean[]][]} */
    const values = lit === null || question !== null ? [] : [['j', [lit.j]], ['pile', [lit.pile]]];
    if (lit?.loop === 'rows' && question === null) {
        values.push(['threshold', lit.turns.map((turn) => turn.threshold)],
                    ['counter', lit.turns.map((turn) => turn.counter), lit.turns.map((turn) => turn.reached)]);
    }
    const line = lit === null ? null : listing[lit.loop];
    /** @type {Record<'start' | 'previous' | 'next' | 'play', Control>} */
    const buttons = {
        start: { ariaDisabled: 'false' }, previous: { ariaDisabled: flag(at === null) },
        next: { ariaDisabled: flag(record !== null && at === record.steps.length - 1) }, play: { ariaDisabled: flag(question !== null) },
    };
    return {
        steps: { hidden: state.building }, source: { hidden: record === null || state.building }, buttons, playing: state.playing,
        fullscreen: state.fullscreen,
        speed: String(state.speed),
        guess: { hidden: question === null, asked: question && askedMark(question) },
        live: state.playing ? 'off' : 'polite',
        words: stepWords(state, say),
        line, number: line === null ? null : String(listing.first + line),
        values,
        score: state.building ? null : scoreWords(state, say),
    };
}

/**
 * The fall built by hand: hidden but while the learner builds it; each
 * rod's pile as set, said in beads, the rod chosen, its mark where a check
 * found it wrong, and the program's pile where two checks did, said too;
 * each row's count as typed, and its mark; the program's beads, where its
 * fall is shown over the drawing, and how long they take to fall; showing
 * it, once checked; and what the checks found: nothing where no pile was
 * set, or the score of the first, what is marked, the drawing's rows that
 * are not the program's, and whether the program's fall had been shown.
 * @param {State} state
 * @param {Words} words
 */
export function buildShown(state, words) {
    const { record, wrong } = state;
    if (record === null || !state.building) {
        return null;
    }
    const say = saying(state, words);
    const rods = state.built.length;
    const rows = state.counted.length;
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
        if (answers.some((answer) => answer !== null)) {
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

// Each language's texts, worked out once: its text of each row, and which
// rows have none in some language, whose elements stand only where they
// have one.
/** @typedef {{ texts: Record<string, string | null>, absent: Set<string> }} Column */
/** @type {WeakMap<Words, Map<import('./words.mjs').Language, Column>>} */
const columns = new WeakMap();
/** @param {Words} words @param {import('./words.mjs').Language} lang @returns {Column} */
function column(words, lang) {
    /** @type {Map<import('./words.mjs').Language, Column>} */
    const known = columns.get(words) ?? new Map();
    columns.set(words, known);
    const at = LANGUAGES.indexOf(lang);
    const made = known.get(lang) ?? {
        texts: Object.fromEntries(Object.entries(words).map(([key, row]) => [key, row[at]])),
        absent: new Set(Object.entries(words).filter(([, row]) => row.includes(null)).map(([key]) => key)),
    };
    known.set(lang, made);
    return made;
}

/**
 * The page's own words and where it is: its language, each row's text in
 * it, the rows that it has none of, the languages to switch between, each
 * named in its own, and the example's link; whether the page is framed,
 * and its help open. Nothing before the page opens, in the language that
 * it opens in.
 * @param {State} state
 * @param {Words} words
 */
export function textsShown(state, words) {
    return {
        framed: state.framed, help: state.help,
        lang: state.run === 0 ? null : state.lang,
        ...column(words, state.lang),
        languages: LANGUAGES.map((lang, n) => ({ lang, name: String(words.named[n]) })),
        example: String(sessionLink('', EXAMPLE, state.lang).link),
    };
}

/**
 * The worksheet of a run, to print: the ten values, and how its drawings are
 * read; the rods with the values as rows of beads laid from the left, and
 * the same rods empty, to draw the fallen beads on; a blank for each
 * question that guessing first asks, and for each row read from the top;
 * then the answers, each what the program told, with the beads as they
 * fell. Drawn anew for each run and language. Before a sort, the words
 * that say what it needs, so that a sheet printed then is not blank.
 * @param {State} state
 * @param {Words} words
 */
export function worksheetShown(state, words) {
    const { record } = state;
    const say = saying(state, words);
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
        questions: state.questions.map((question) => ({
            text: question.kind === 'pile' ? `${say('rod', question.j + 1)}: ${say('pileAsked')}` :
                say('sheetCounterAsked', question.k + 1, rodsTo(question.j, say)), answer: String(question.answer) })),
        read: record.sorted.map((value, k) => ({ text: `${say('row', k + 1)}:`, answer: String(value) })),
    };
}
