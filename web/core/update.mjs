// The page's one state, and the one function that changes it: update(state,
// action) gives the state after an action, and decides all that the page
// shows. It knows no page and no clock. What takes time, the effects do, and
// they tell it here what happened, as actions; a run, or a wait, that is
// over is known by its number. The views draw the state that it gives.
//
// The run: which one (run), the lines that it types for the user (typing)
// and those of the session so far (lines), whether the program waits for
// input (reading), and its exit status once it has ended, or its failure.
// The page's address, which holds the session's lines as they are typed,
// until they pass what a link may hold (long); the session's link, once
// asked for (shared); and a notice of what a link did or did not type.
// The lesson: the record of what the program told, the whole fall's state
// (entered, fallen or read) or a step of the sort's loops (at), how long the
// beads take to move there (moving), what the fall waits for (wait),
// whether the steps play and how fast, and, guessing first, what is asked
// and how each question went. And what takes the focus (focus).
import { linkedLines, sessionLink, untyped } from './link.mjs';
import { questions } from './questions.mjs';

// How long the rows as entered stay before they fall, how long the fall
// takes, and how long a step's beads move, at most.
export const PAUSE_MS = 700;
export const FALL_MS = 1000;
export const MOVE_MS = 400;

const lesson = {
    record: null, questions: [], fall: 'entered', at: null, moving: 0, wait: null,
    playing: false, asked: null, unread: false, guesses: [],
};

export const initial = {
    run: 0, typing: [], lines: [], reading: false, status: null, failed: null,
    page: '', address: '', long: false, notice: null, shared: null,
    ...lesson, waits: 0, speed: 400, guessing: false, focus: null,
};

export function update(state, action) {
    const changes = actions[action.type](state, action);
    return changes ? { ...state, ...changes } : state;
}

// Whether any of these parts of the state differ from the state before.
export const differ = (state, before, ...keys) => keys.some((key) => state[key] !== before[key]);

// The question asked, and the step at, or null.
export const asking = (state) => state.questions[state.asked] ?? null;
export const step = (state) => state.record?.steps[state.at] ?? null;
// The question on the step at, and how it went: right, wrong, skipped, or
// not yet met; or null, where the step has none.
export function met(state) {
    const n = state.questions.findIndex((question) => question.at === state.at);
    return n < 0 ? null : { question: state.questions[n], guessed: state.guesses[n] };
}

// Once the last question is met: how many were guessed right and wrong,
// and how many passed by.
export function score({ questions: asked, guesses }) {
    if (asked.length === 0 || guesses[asked.length - 1] === undefined) {
        return null;
    }
    const count = (how) => guesses.filter((guess) => guess === how).length;
    return { right: count('right'), wrong: count('wrong'), skipped: count('skipped') };
}

const focus = (state, on) => ({ focus: { on, n: (state.focus?.n ?? 0) + 1 } });
const waitFor = (state, kind, ms) => ({ wait: { for: kind, ms, id: state.waits + 1 }, waits: state.waits + 1 });
const last = (state) => state.record.steps.length - 1;
// How long a step's beads take to move, a little less than a step plays.
const move = (state) => Math.min(MOVE_MS, 0.8 * state.speed);

// A fresh run, which types these lines as the program waits for them.
function fresh(state, typing, changes) {
    return { run: state.run + 1, typing, lines: [], reading: false, status: null, failed: null, long: false,
             notice: null, shared: null, ...lesson, ...focus(state, 'line'), ...changes };
}

// The rows as entered, a pause, the fall once the figure is seen, and the
// rows read once the beads have landed.
const fallAgain = (state) => ({ fall: 'entered', at: null, asked: null, unread: false, moving: 0, playing: false,
                                ...waitFor(state, 'time', PAUSE_MS) });
const afterWait = {
    time: (state) => waitFor(state, 'sight'),
    sight: (state) => ({ fall: 'fallen', moving: FALL_MS, ...waitFor(state, 'landing') }),
    landing: () => ({ fall: 'read', moving: 0, wait: null }),
};

// A state of the whole fall, the beads moving there.
const fall = (state, to) => state.record && { fall: to, at: null, asked: null, unread: false, moving: FALL_MS,
                                              wait: null, playing: false };

// Step at, from before the first (-1), which is the rows as entered, to the
// last. Guessing first, a step reached going on asks its question first,
// unless it was met already; playing stops there, and at the last step.
function go(state, at, { onward = false, playing = state.playing } = {}) {
    if (at < 0) {
        return fall(state, 'entered');
    }
    const question = state.questions.findIndex((asked, n) => asked.at === at && state.guesses[n] === undefined);
    const asked = onward && state.guessing && question >= 0 ? question : null;
    return { at, asked, unread: false, wait: null, moving: move(state),
             playing: playing && asked === null && at !== last(state), ...(asked !== null && focus(state, 'guess')) };
}

// A guess is a whole number.
function check(question, text) {
    if (!/^\d+$/.test(text.trim())) {
        return null;
    }
    return Number(text) === question.answer ? 'right' : 'wrong';
}

// Guessing first, turned on: the next question not yet met is asked at
// once, or, past the last, the first.
function askAtOnce(state) {
    const guessing = { ...state, guessing: true };
    const open = state.questions.filter((question, n) => state.guesses[n] === undefined);
    const next = open.find((question) => question.at > (state.at ?? -1)) ?? open[0];
    return next ? { guessing: true, ...go(guessing, next.at, { onward: true }) } : { guessing: true };
}

const current = (state, { run }) => run === state.run && !state.failed;
// How the question asked went: right, wrong, or skipped.
const meet = (state, how) => Object.assign([...state.guesses], { [state.asked]: how });

const actions = {
    // The page opened at an address, or its fragment changed: a fresh run
    // that types a link's lines, or says why it types none.
    open(state, { address }) {
        const page = address.replace(/#.*$/, '');
        const { lines = [], why = null } = linkedLines(address.slice(page.length));
        return fresh(state, lines, { page, address, notice: why });
    },
    // Run again: from the start, the address without a session.
    again: (state) => fresh(state, [], { address: state.page }),
    // Again with these lines: the session's lines typed again.
    retype: (state) => fresh(state, state.lines),
    reading: (state, action) => current(state, action) && { reading: action.reading },
    // The address follows the session, as long as a link can hold it; once
    // it cannot, the session only grows.
    typed(state, action) {
        if (!current(state, action)) {
            return null;
        }
        const { link } = state.long ? {} : sessionLink(state.page, action.lines);
        return { lines: action.lines, ...(link ? { address: link } : { long: true }) };
    },
    ended(state, action) {
        if (!current(state, action)) {
            return null;
        }
        const { status, record, untyped: left } = action;
        return { status, reading: false, ...focus(state, 'ended'), ...(left > 0 && { notice: untyped(left) }),
                 ...(record && { record, questions: questions(record), ...fallAgain(state) }) };
    },
    // The run, or the page, failed; the first failure stands.
    failed: (state, { run = state.run, again }) => !state.failed && run === state.run &&
        { failed: { again }, reading: false, playing: false, wait: null },
    share(state) {
        const { link, why } = sessionLink(state.page, state.lines);
        return link ? { shared: link, ...focus(state, 'share') } : { shared: null, notice: why };
    },

    fall: (state, action) => fall(state, action.fall),
    start: (state) => fall(state, 'entered'),
    replay: (state) => state.record && fallAgain(state),
    waited: (state, { id }) => id === state.wait?.id && afterWait[state.wait.for](state),
    // Next while a question is asked passes it by, and shows the step's
    // answer; the next Next goes on.
    next(state) {
        if (state.asked !== null) {
            return { guesses: meet(state, 'skipped'), asked: null, unread: false, moving: move(state) };
        }
        if (!state.record || state.at === last(state)) {
            return null;
        }
        return go(state, state.at === null ? 0 : state.at + 1, { onward: true });
    },
    previous: (state) => state.record && state.at !== null && go(state, state.at - 1),
    // From the next step on, or from the first after the last.
    play(state) {
        if (state.asked !== null) {
            return focus(state, 'guess');
        }
        if (!state.record) {
            return null;
        }
        if (state.playing) {
            return { playing: false };
        }
        const from = state.at === last(state) ? -1 : state.at ?? -1;
        return go(state, from + 1, { onward: true, playing: true });
    },
    tick: (state) => state.playing && go(state, state.at + 1, { onward: true }),
    speed: (state, { ms }) => ({ speed: ms }),
    guess: (state) => (state.guessing ? { guessing: false, asked: null, unread: false } : askAtOnce(state)),
    // The learner's guess at what is asked, against what the program told.
    // A guess that does not read as one is asked again.
    answer(state, { text }) {
        const question = asking(state);
        if (question === null) {
            return null;
        }
        const guessed = check(question, text);
        if (guessed === null) {
            return { unread: true };
        }
        return { guesses: meet(state, guessed), asked: null, unread: false, moving: move(state), ...focus(state, 'next') };
    },
};
