// The page's one state, what may change it, and what a change may ask of
// the page; the state it opens in; and what is read off a state by more
// than one part of the core. update.mjs changes it; shown.mjs works out
// what the views draw of it.

/**
 * @typedef {import('../run/record.mjs').RunRecord} RunRecord
 * @typedef {import('./questions.mjs').Question} Question
 * @typedef {import('./words.mjs').Language} Language
 * @typedef {'entered' | 'fallen' | 'read'} Fall
 * @typedef {{ how: 'right' | 'wrong' | 'skipped', said: string }} Guess
 *   how a question went, and the guess as typed
 * @typedef {{ for: 'pause' | 'sight' | 'landing' | 'tick', ms: number, id: number }} Wait
 *   a while, half the figure in view, the beads landed, or a step's play
 * @typedef {{ said: 'unused', count: number, values: boolean } | { said: 'long link', bytes: number }
 *     | { said: 'unreadable link' } | { said: 'long session', bytes: number } | { said: 'from disk', on: 'share' | 'embed' }
 *     | { said: 'copied' | 'not copied', on: 'share' | 'embed', copy: number }} Notice
 *   what was or was not typed, or could not be given or copied
 * @typedef {{ j: number, height: number, off: boolean }} Stroke
 *   where the pointer last set a pile; and whether it began on a pile's top bead and has not left it, so that
 *   it takes that bead off if it ends there
 */

/**
 * @typedef {object} State
 * @property {number} run  the run under way, counted from 1; 0 before the page opens
 * @property {string[]} lines  the session's lines, as the program was sent them
 * @property {string[]} typing  lines to type, each once the program next waits: a link's, a paste's, and those
 *   entered behind them
 * @property {{ text: string, set: number }} field  what the field for a line holds, as the core last set it, and
 *   how many times it has
 * @property {boolean} closed  the input was ended: nothing more is sent
 * @property {boolean} reading  the program waits for input, with nothing to read
 * @property {number | null} status  the program's exit status, once it has ended
 * @property {{ again: boolean } | null} failed  the run's or the page's failure, and whether the page can run again
 * @property {string} page  the page's address, without its fragment
 * @property {string} address  the address shown, which holds the session's lines as they are typed
 * @property {boolean} long  the session passed what a link may hold, and the address no longer follows it
 * @property {Notice | null} notice  what the page has to say of the input or of a link
 * @property {string | null} shared  the session's link, once asked for
 * @property {string | null} embedded  the address that a course page's frame is to show, once asked for
 * @property {boolean} help  the help stands open
 * @property {RunRecord | null} record  what the program told of its sort
 * @property {Question[]} questions  what guessing first asks of the run
 * @property {Fall} fall  the whole fall's state, where no step is shown
 * @property {number | null} at  the step of the sort's loops shown, in the record's steps
 * @property {number} moving  how long the beads take to move to where they are drawn, in ms
 * @property {Wait | null} wait  what the page waits for
 * @property {number} waits  how many waits were asked for, which numbers the next
 * @property {boolean} playing  the steps play
 * @property {number} speed  how long a step plays, in ms
 * @property {boolean} guessing  guessing first is on
 * @property {number} from  the step that the quiz began after, -1 where it began before the first: it asks
 *   only of the steps after it
 * @property {number | null} asked  the question asked, in questions
 * @property {boolean} unread  the last guess did not read as a whole number
 * @property {(Guess | undefined)[]} guesses  how each question went, once it was met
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
 * @property {boolean} framed  the page is in a frame of another page
 * @property {boolean} acted  the learner has acted in the page, and its focus is there
 * @property {boolean} hand  the learner moves the page by hand, by a wheel or a finger
 * @property {boolean} reduced  motion is to be reduced
 * @property {boolean} full  the browser can show the lesson full screen
 * @property {boolean} fullscreen  the lesson is full screen
 * @property {Language} lang  the page's language
 * @property {boolean} chosen  the language was chosen, by the switch or a link, and the address names it
 */

/**
 * What the learner, the run and the browser do, each told the core as an
 * action; those of a run carry its number, and a wait over its own.
 * @typedef {{ type: 'open', address: string, languages: readonly string[], follow?: boolean } | { type: 'again' }
 *     | { type: 'retype' } | { type: 'reading', run: number, reading: boolean }
 *     | { type: 'enter', text: string } | { type: 'eof', text: string } | { type: 'end', text: string }
 *     | { type: 'insert', text: string, before: string, after: string }
 *     | { type: 'ended', run: number, status: number, record: RunRecord | null }
 *     | { type: 'failed', run?: number, again: boolean } | { type: 'share' } | { type: 'type' }
 *     | { type: 'fall', fall: Fall } | { type: 'start' } | { type: 'replay' } | { type: 'waited', id: number }
 *     | { type: 'next' } | { type: 'previous' } | { type: 'last' } | { type: 'play' } | { type: 'speed', ms: number }
 *     | { type: 'guess' } | { type: 'answer', text: string } | { type: 'build' } | { type: 'pile', j: number, height: number }
 *     | { type: 'stroke', j: number, height: number } | { type: 'lift' } | { type: 'rod', step: number }
 *     | { type: 'raise', step: number } | { type: 'count', k: number, text: string } | { type: 'check' } | { type: 'show' }
 *     | { type: 'place', framed: boolean, acted: boolean, full: boolean } | { type: 'motion', reduced: boolean }
 *     | { type: 'hand', on: boolean } | { type: 'resized', focused: 'line' | 'guess' | null }
 *     | { type: 'language', lang: Language } | { type: 'project' } | { type: 'fullscreen', on: boolean }
 *     | { type: 'embed' } | { type: 'copied', on: 'share' | 'embed', ok: boolean } | { type: 'help', open: boolean }
 *     | { type: 'print' }} Action
 *
 * The buttons that act by a data-action of their own.
 * @typedef {'again' | 'retype' | 'share' | 'embed' | 'print' | 'start' | 'previous' | 'next' | 'play' | 'guess'
 *     | 'build' | 'fullscreen' | 'check' | 'show'} Button
 *
 * What a change asks the page to do: start a run; send the program a line,
 * or end its input; focus an element (from, where only the focus is in that
 * one, or lost; and its text selected), or bring one into view, the window
 * scrolled by as little as can be (the source's lit line, within its own
 * box); wait, or stop waiting; copy the session's link or the embed code;
 * set the address; show the lesson full screen or not; print.
 * @typedef {'line' | 'guess' | 'start' | 'previous' | 'next' | 'ended' | 'share' | 'embed' | 'lesson' | 'failure' | 'build'
 *     | 'rod'} Target
 * @typedef {'line' | 'guess' | 'ended' | 'share' | 'embed' | 'notice' | 'failure' | 'lesson' | 'source'} Place
 * @typedef {{ do: 'run', run: number } | { do: 'send', text: string } | { do: 'end' }
 *     | { do: 'focus', on: Target, from?: Target, select?: boolean }
 *     | { do: 'reveal', on: Place, smoothly?: boolean } | { do: 'wait', wait: Wait | null }
 *     | { do: 'copy', on: 'share' | 'embed' } | { do: 'address', address: string, push?: boolean }
 *     | { do: 'fullscreen', on: boolean } | { do: 'print' }} Command
 */

/** The lesson of a run not yet sorted: no step, and nothing built. */
export const LESSON = Object.freeze({
    record: null, questions: [], fall: /** @type {Fall} */ ('entered'), at: null, moving: 0, wait: null,
    playing: false, from: -1, asked: null, unread: false, guesses: [], built: [], rod: 0, stroke: null, counted: [],
    wrong: null, unset: false, misses: [], first: null, overlaid: false, gaveUp: false,
});

/** @type {State} */
export const initial = {
    run: 0, lines: [], typing: [], field: { text: '', set: 0 }, closed: false, reading: false, status: null,
    failed: null, page: '', address: '', long: false, notice: null, shared: null, embedded: null, help: true, ...LESSON,
    waits: 0, speed: 400, guessing: false, building: false, framed: false, acted: true, hand: false, reduced: false, full: false,
    fullscreen: false, lang: 'en', chosen: false,
};

/**
 * Whether the program is sent what is typed: it runs, and its input is not
 * ended.
 * @param {State} state
 */
export const live = (state) => state.run > 0 && state.status === null && state.failed === null && !state.closed;

/** The question asked, or null. @param {State} state */
export const asking = (state) => (state.asked === null ? null : state.questions[state.asked]);
/** The step shown, or null. @param {State} state */
export const stepAt = (state) => (state.at === null ? null : state.record?.steps[state.at] ?? null);
/**
 * The question on the step shown, and how it went, or null where the step
 * has none.
 * @param {State} state
 */
export function questionHere(state) {
    const n = state.questions.findIndex((question) => question.at === state.at);
    return n < 0 ? null : { question: state.questions[n], guessed: state.guesses[n] };
}

/**
 * Whether a question is the quiz's: one of a step after the one it began
 * after.
 * @param {State} state
 * @param {Question} question
 */
export const quizzed = (state, question) => question.at > state.from;

/**
 * Once every question of the quiz is met: how many were guessed right and
 * wrong, and how many passed by.
 * @param {State} state
 */
export function score(state) {
    const { questions, guesses } = state;
    const quiz = questions.flatMap((question, n) => (quizzed(state, question) ? [guesses[n]] : []));
    if (quiz.length === 0 || quiz.includes(undefined)) {
        return null;
    }
    /** @param {Guess['how']} how */
    const count = (how) => quiz.filter((guess) => guess?.how === how).length;
    return { right: count('right'), wrong: count('wrong'), skipped: count('skipped') };
}

/**
 * The modes that the learner chose, which a link to the session names.
 * @param {State} state
 * @returns {import('./link.mjs').Mode[]}
 */
export const modes = (state) => [...state.guessing ? /** @type {const} */ (['guess']) : [],
                                 ...state.building ? /** @type {const} */ (['build']) : []];
