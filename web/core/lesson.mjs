// The room of the lesson: the fall of the beads, stage by stage, and the
// steps of the sort's two loops, stepped and played. It owns those parts of
// the state, their actions, and what the figure shows; steps.mjs, what the
// steps show.
import { chain, focus, reveal, stopWaiting, waitFor } from './change.mjs';
import { askedAt, asking, opening, questionHere, questions, shownQuestion } from './questions.mjs';
import { saying } from './words.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./change.mjs').Change} Change
 * @typedef {import('./change.mjs').Step} Step
 * @typedef {import('./change.mjs').Wait} Wait
 * @typedef {import('./questions.mjs').Question} Question
 * @typedef {'entered' | 'fallen' | 'read'} Fall
 *
 * @typedef {object} Lesson
 * @property {Fall} fall  the whole fall's state, where no step is shown
 * @property {number | null} at  the step of the sort's loops shown, in the record's steps
 * @property {number} moving  how long the beads take to move to where they are drawn, in ms
 * @property {Wait | null} wait  what the page waits for
 * @property {number} waits  how many waits were asked for, which numbers the next
 * @property {boolean} playing  the steps play
 * @property {number} speed  how long a step plays, in ms
 *
 * @typedef {{ type: 'fall', fall: Fall } | { type: 'start' } | { type: 'replay' } | { type: 'waited', id: number }
 *     | { type: 'next' } | { type: 'previous' } | { type: 'last' } | { type: 'play' } | { type: 'speed', ms: number }} LessonAction
 *
 * Where the sort's loops stand in their file: the file's line of the
 * listing's first, and the listing's lines that each loop's step runs.
 * @typedef {{ first: number, drop: number, rows: number }} Listing
 */

// How long the rows as entered stay before they fall, or while a notice is
// read; how long the fall takes; and how long a step's beads move, at most.
const PAUSE_MS = 700;
const NOTICE_MS = 4000;
const FALL_MS = 1000;
const MOVE_MS = 400;
// The speeds of play, how long a step plays, in the order of the list.
/** @type {{ ms: number, word: 'slow' | 'medium' | 'fast' }[]} */
export const SPEEDS = [{ ms: 1000, word: 'slow' }, { ms: 400, word: 'medium' }, { ms: 100, word: 'fast' }];

// What each run makes anew: no step shown, nothing playing.
/** @type {Omit<Lesson, 'waits' | 'speed'>} */
export const anew = ({ fall: 'entered', at: null, moving: 0, wait: null, playing: false });
/** @type {Lesson} */
export const lesson = { ...anew, waits: 0, speed: SPEEDS[1].ms };
// The buttons of the steps, by their data-action, and what each asks.
export const buttons = /** @type {const} */ ({ start: { type: 'start' }, previous: { type: 'previous' }, next: { type: 'next' },
                                               play: { type: 'play' } });
// No step shown, nothing asked, nothing playing.
/** @type {Step} */
const unstepped = () => ({ at: null, asked: null, unread: false, playing: false });

/** @param {State} state */
const last = (state) => (state.record?.steps.length ?? 0) - 1;
// How long a step's beads take to move, a little less than a step plays.
/** @param {State} state */
const move = (state) => (state.reduced ? 0 : Math.min(MOVE_MS, 0.8 * state.speed));

// The fall, stage by stage, each waiting for the next: the rows as entered
// stay a while, longer where a notice stands to be read; they are brought
// into view, and fall once at least half of them is seen; and they are
// read once every bead has landed. A quiz not yet begun then asks. Built
// first, the rows as entered stay, to build on, the first rod focused,
// until the learner is done.
/** @type {{ start: Step } & Record<Exclude<Wait['type'], 'tick'>, Step>} */
const FALL = {
    start: (state) => chain(state, () => ({ fall: 'entered', moving: 0 }), waitFor('pause', state.notice ? NOTICE_MS : PAUSE_MS)),
    pause: (state) => chain(state, state.building ? stopWaiting : waitFor('sight'), reveal('lesson', true),
                            state.building ? focus('rod') : undefined),
    sight: (state) => chain(state, () => ({ fall: 'fallen', moving: FALL_MS }), waitFor('landing')),
    landing: (state) => chain(state, stopWaiting, () => ({ fall: 'read', moving: 0 }), beginQuiz),
};
/**
 * The fall from the start; with reduced motion, the rows read at once.
 * Built first, the rows as entered.
 * @type {Step}
 */
export function fallAgain(state) {
    if (state.reduced) {
        return chain(state, unstepped, state.building ? () => ({ fall: 'entered', moving: 0 }) : FALL.landing, reveal('lesson'));
    }
    return chain(state, unstepped, FALL.start);
}
/** A run sorted: its lesson begins with the fall. @type {Step} */
export const begin = fallAgain;

/**
 * A state of the whole fall, the beads moving there; only down, since no
 * bead flies up.
 * @param {Fall} to
 * @returns {Step}
 */
const fall = (to) => (state) => (state.record === null ? undefined :
    chain(state, stopWaiting, unstepped, () => ({ fall: to, moving: state.reduced || to === 'entered' ? 0 : FALL_MS })));

/**
 * Step at, from before the first (-1), which is the rows as entered, to the
 * last. Guessing first, a step reached going on asks its question first,
 * unless it was met already; playing stops there, and at the last step.
 * Stepping scrolls only the source's own box, to its lit line, so that
 * what the learner clicks stays where it is.
 * @param {State} state
 * @param {number} at
 * @returns {Change | undefined}
 */
export function go(state, at, { onward = false, playing = state.playing } = {}) {
    if (at < 0) {
        return fall('entered')(state);
    }
    const asked = onward ? askedAt(state, at) : null;
    const still = playing && asked === null && at !== last(state);
    // A step on from the rows as entered, or from the step shown, only lets
    // beads fall; any other puts them where they are drawn at once, since no
    // bead flies up.
    const down = state.at === null ? state.fall === 'entered' : at > state.at;
    return chain(state, () => ({ at, asked, unread: false, guessText: '', moving: down ? move(state) : 0, playing: still }),
                 still ? waitFor('tick', state.speed) : stopWaiting, asked === null ? reveal('source') : focus('guess'));
}
/** A quiz of the whole run not yet begun asks its first question. @type {Step} */
export function beginQuiz(state) {
    const first = opening(state);
    return first === null ? undefined : go(state, first, { onward: true });
}
/** The beads put back as entered at once, the steps still. @type {Step} */
export const still = (state) => chain(state, stopWaiting, () => ({ playing: false, moving: 0 }));
/**
 * The lesson back where it was: the fall played where it never was, else
 * the beads falling to where the step or the fall has them.
 * @type {Step}
 */
export const resume = (state) => (state.at === null && state.fall === 'entered' ? fallAgain(state) :
    { moving: state.reduced ? 0 : FALL_MS });

/** @type {{ [T in LessonAction['type']]: (state: State, action: Extract<LessonAction, { type: T }>) => Change | undefined }} */
export const handlers = {
    fall: (state, action) => fall(action.fall)(state),
    start: (state) => fall('entered')(state),
    replay: (state) => (state.record ? fallAgain(state) : undefined),
    // A wait that is over; any other is known by its number, and not heard.
    waited(state, { id }) {
        const { wait } = state;
        if (wait === null || id !== wait.id) {
            return undefined;
        }
        return chain(state, () => ({ wait: null }), wait.type === 'tick' ? (now) => go(now, (now.at ?? -1) + 1, { onward: true }) :
            FALL[wait.type]);
    },
    // Next while a question is asked passes it by, and shows the step's
    // answer; the next Next goes on.
    next(state) {
        if (state.asked !== null) {
            return chain(state, (now) => meet(now, { type: 'skipped', said: '' }));
        }
        if (!state.record || state.at === last(state)) {
            return undefined;
        }
        return go(state, state.at === null ? 0 : state.at + 1, { onward: true });
    },
    previous: (state) => (state.record && state.at !== null ? go(state, state.at - 1) : undefined),
    // To the last step, the rows then holding the values in order.
    last: (state) => (state.record && state.at !== last(state) ? go(state, last(state)) : undefined),
    // From the next step on, or from the first after the last.
    play(state) {
        if (state.asked !== null) {
            return chain(state, focus('guess'));
        }
        if (!state.record) {
            return undefined;
        }
        if (state.playing) {
            return chain(state, () => ({ playing: false }), stopWaiting);
        }
        return go(state, (state.at === last(state) ? -1 : state.at ?? -1) + 1, { onward: true, playing: true });
    },
    speed: (state, { ms }) => chain(state, () => ({ speed: ms }), state.playing ? waitFor('tick', ms) : undefined),
};

/**
 * The question asked, met by this guess: it goes, and its answer shows.
 * @param {State} state
 * @param {import('./questions.mjs').Guess} guess
 * @returns {Change}
 */
export const meet = (state, guess) => ({
    guesses: Array.from(questions(state), (_, n) => (n === state.asked ? guess : state.guesses[n])),
    asked: null, unread: false, moving: move(state), commands: [{ type: 'reveal', on: 'source' }],
});

/**
 * The figure of the beads: the record it is drawn from; the fall's state
 * or the step's mark, the question and how it went; which rods' beads have
 * fallen (those before fallen) and which are not yet read into the rows
 * (those from faint on, in the rows loop); the rod that the step is on,
 * with its pile; each row's count at its end, and which of the values and
 * counts beside the rods stand; and the rod whose beads light, where a
 * pile was guessed wrong; what the fall waits for. A step that asks is
 * drawn as the step before it,
 * so that it gives away nothing: its rod not yet fallen or read, its pile
 * or its row's count a question mark. Built first, the rows as entered,
 * whatever step the lesson keeps. Null before a sort.
 * @param {State} state
 */
export function figureShown(state) {
    const { record, building } = state;
    if (record === null) {
        return null;
    }
    const fall = building ? 'entered' : state.fall;
    const rods = record.piles.length;
    const at = building || state.at === null ? null : record.steps[state.at];
    const question = building ? null : asking(state);
    const asked = question && shownQuestion(question, saying(state));
    const here = building ? null : questionHere(state);
    const done = question ? 0 : 1;
    // The rows read, or the counters so far, those of the step before where
    // the step asks a row's, which is not shown; none in the drop.
    const counts = at === null ? record.sorted.map(String) : record.sorted.map(() => '');
    const shown = question && state.at !== null ? record.steps[state.at - 1] : at;
    if (shown?.type === 'rows') {
        for (const { k, counter } of shown.turns) {
            counts[k] = String(counter);
        }
    }
    if (asked !== null && asked.row !== null) {
        counts[asked.row] = '?';
    }
    return {
        record, building,
        state: at ? 'steps' : fall,
        at: at && `${at.type} ${at.j}`,
        asked: asked && asked.mark,
        guessed: here?.guessed?.type ?? null,
        fallen: at?.type === 'drop' ? at.j + done : at === null && fall === 'entered' ? 0 : rods,
        faint: at?.type === 'rows' ? at.j + done : rods,
        current: at === null ? null : { j: at.j, pile: asked !== null && asked.row === null ? '?' : String(at.pile) },
        entered: at === null ? fall === 'entered' : at.type === 'drop',
        counts: (at === null ? fall === 'read' : at.type === 'rows') ? counts : null,
        reach: here?.guessed?.type === 'wrong' && shownQuestion(here.question, saying(state)).row === null ? here.question.j : null,
        moving: `${state.moving}ms`, waiting: state.wait?.type ?? null,
    };
}
