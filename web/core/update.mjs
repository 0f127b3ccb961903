// The page's one state, and the one function that changes it: update(state,
// action) gives the state after an action, and the commands that it asks
// the effects to carry out: start a run, focus, reveal, wait, copy, set the
// address. It knows no page and no clock. What an effect finds, it tells
// here as an action; a run, or a wait, that is over is known by its number.
// The views draw the state, through what shown.mjs works out of it.
import { linkedLines, sessionLink } from './link.mjs';
import { questions } from './questions.mjs';
import { language } from './words.mjs';

/**
 * @typedef {import('../run/record.mjs').RunRecord} RunRecord
 * @typedef {import('./questions.mjs').Question} Question
 * @typedef {import('./words.mjs').Language} Language
 * @typedef {'entered' | 'fallen' | 'read'} Fall
 * @typedef {{ how: 'right' | 'wrong' | 'skipped', said: string }} Guess
 * @typedef {{ for: 'time' | 'sight' | 'landing' | 'tick', ms: number, id: number }} Wait
 * @typedef {{ said: 'untyped', count: number } | { said: 'long link', bytes: number }
 *     | { said: 'unreadable link' } | { said: 'long session', bytes: number } | { said: 'from disk' }} Notice
 *
 * The run: which one (run), the lines that it types for the user (typing)
 * and those of the session so far (lines), whether the program waits for
 * input (reading), and its exit status once it has ended, or its failure.
 * The page's address, which holds the session's lines as they are typed,
 * until they pass what a link may hold (long); the session's link, once
 * asked for (shared), and the address that a course page's frame is to
 * show (embedded); and a notice of what was or was not typed, or could not
 * be given.
 * The lesson: the record of what the program told, the whole fall's state
 * (entered, fallen or read) or a step of the sort's loops (at), how long the
 * beads take to move there (moving), what the page waits for (wait), and
 * whether the steps play and how fast. Guessing first, the quiz: what is
 * asked, whether the guess did not read as one (unread), and how each
 * question went. And where the page is: in a frame (framed), acted in
 * there (acted), with reduced motion asked for (reduced), the lesson full
 * screen or not, and whether it can be (full, fullscreen); and its
 * language, the browser's or one chosen, by the switch or a link (chosen);
 * and whether the help is open, which in a frame it is not at first.
 * @typedef {{
 *     run: number, typing: string[], lines: string[], reading: boolean, status: number | null,
 *     failed: { again: boolean } | null,
 *     page: string, address: string, long: boolean, notice: Notice | null, shared: string | null,
 *     embedded: string | null, help: boolean,
 *     record: RunRecord | null, questions: Question[], fall: Fall, at: number | null, moving: number,
 *     wait: Wait | null, waits: number, playing: boolean, speed: number,
 *     guessing: boolean, asked: number | null, unread: boolean, guesses: (Guess | undefined)[],
 *     framed: boolean, acted: boolean, reduced: boolean, full: boolean, fullscreen: boolean,
 *     lang: Language, chosen: boolean,
 * }} State
 *
 * @typedef {{ type: 'open', address: string, languages: readonly string[], follow?: boolean } | { type: 'again' }
 *     | { type: 'retype' }
 *     | { type: 'reading', run: number, reading: boolean }
 *     | { type: 'typed', run: number, lines: string[], pending: number }
 *     | { type: 'ended', run: number, status: number, record: RunRecord | null, untyped: number }
 *     | { type: 'failed', run?: number, again: boolean } | { type: 'share' } | { type: 'type' }
 *     | { type: 'fall', fall: Fall } | { type: 'start' } | { type: 'replay' } | { type: 'waited', id: number }
 *     | { type: 'next' } | { type: 'previous' } | { type: 'play' } | { type: 'speed', ms: number }
 *     | { type: 'guess' } | { type: 'answer', text: string }
 *     | { type: 'place', framed: boolean, acted: boolean, full: boolean } | { type: 'motion', reduced: boolean }
 *     | { type: 'language', lang: Language } | { type: 'project' } | { type: 'fullscreen', on: boolean }
 *     | { type: 'embed' } | { type: 'help', open: boolean } | { type: 'print' }} Action
 *
 * What the effects are asked to do: start a run that types these lines;
 * focus an element, or bring it into view, the window scrolled by as
 * little as can be (the source's lit line, within its own box); wait, or
 * stop waiting; copy the shared link; set the address.
 * @typedef {'line' | 'guess' | 'next' | 'ended' | 'share' | 'embed' | 'lesson'} Target
 * @typedef {'line' | 'ended' | 'share' | 'embed' | 'notice' | 'failure' | 'lesson' | 'source'} Place
 * @typedef {{ do: 'run', run: number, typing: string[] } | { do: 'focus', on: Target }
 *     | { do: 'reveal', on: Place, smoothly?: boolean } | { do: 'wait', wait: Wait | null }
 *     | { do: 'copy', on: 'share' | 'embed' } | { do: 'address', address: string, push?: boolean }
 *     | { do: 'fullscreen', on: boolean } | { do: 'print' }} Command
 *
 * What a handler gives: the parts of the state that change, and the
 * commands that it asks for.
 * @typedef {Partial<State> & { commands?: Command[] }} Change
 */

// How long the rows as entered stay before they fall, how long the fall
// takes, and how long a step's beads move, at most.
export const PAUSE_MS = 700;
export const FALL_MS = 1000;
export const MOVE_MS = 400;

/** @type {Pick<State, 'record' | 'questions' | 'fall' | 'at' | 'moving' | 'wait' | 'playing' | 'asked' | 'unread' | 'guesses'>} */
const lesson = {
    record: null, questions: [], fall: 'entered', at: null, moving: 0, wait: null,
    playing: false, asked: null, unread: false, guesses: [],
};

/** @type {State} */
export const initial = {
    run: 0, typing: [], lines: [], reading: false, status: null, failed: null,
    page: '', address: '', long: false, notice: null, shared: null, embedded: null, help: true,
    ...lesson, waits: 0, speed: 400, guessing: false, framed: false, acted: true, reduced: false, full: false,
    fullscreen: false, lang: 'en', chosen: false,
};

/**
 * @param {State} state
 * @param {Action} action
 * @returns {{ state: State, commands: Command[] }}
 */
export function update(state, action) {
    const handler = /** @type {(state: State, action: Action) => Change | undefined} */ (handlers[action.type]);
    const change = handler(state, action);
    if (change === undefined) {
        return { state, commands: [] };
    }
    const { commands = [], ...changes } = change;
    const next = { ...state, ...changes };
    // In a frame, until the learner acts there, the page takes no focus
    // and scrolls nothing: the course's page keeps both.
    return { state: next, commands: moves(next) ? commands : commands.filter((command) => !taking.has(command.do)) };
}
const taking = new Set(['focus', 'reveal']);
/** Whether the page may take the focus and scroll. @param {State} state */
export const moves = (state) => !state.framed || state.acted;

/**
 * The question asked, and the step at, or null.
 * @param {State} state
 */
export const asking = (state) => (state.asked === null ? null : state.questions[state.asked]);
/** @param {State} state */
export const step = (state) => (state.at === null ? null : state.record?.steps[state.at] ?? null);
/**
 * The question on the step at, and how it went, or null where the step
 * has none.
 * @param {State} state
 */
export function met(state) {
    const n = state.questions.findIndex((question) => question.at === state.at);
    return n < 0 ? null : { question: state.questions[n], guessed: state.guesses[n] };
}

/**
 * Once every question of the quiz is met: how many were guessed right and
 * wrong, and how many passed by.
 * @param {State} state
 */
export function score({ questions: asked, guesses }) {
    if (asked.length === 0 || asked.some((_, n) => guesses[n] === undefined)) {
        return null;
    }
    /** @param {Guess['how']} how */
    const count = (how) => guesses.filter((guess) => guess?.how === how).length;
    return { right: count('right'), wrong: count('wrong'), skipped: count('skipped') };
}

/**
 * The changes, in turn, as one: later parts of the state stand, and the
 * commands follow each other. A part that is false or undefined adds
 * nothing.
 * @param {...(Change | false | null | undefined)} changes
 * @returns {Change}
 */
function join(...changes) {
    /** @type {Command[]} */
    const commands = [];
    const joined = {};
    for (const change of changes) {
        if (change) {
            const { commands: more = [], ...rest } = change;
            Object.assign(joined, rest);
            commands.push(...more);
        }
    }
    return { ...joined, commands };
}
/** @param {Command[]} commands @returns {Change} */
const asks = (...commands) => ({ commands });
/** @param {Target} on */
const focus = (on) => asks({ do: 'focus', on });
/** @param {Place} on */
const reveal = (on, smoothly = false) => asks({ do: 'reveal', on, smoothly });
/** @param {string} address @returns {Change} */
const setAddress = (address) => ({ address, commands: [{ do: 'address', address }] });
/** @param {State} state @param {Wait['for']} kind @returns {Change} */
function waitFor(state, kind, ms = 0) {
    const wait = { for: kind, ms, id: state.waits + 1 };
    return { wait, waits: wait.id, commands: [{ do: 'wait', wait }] };
}
/** @param {State} state @returns {Change} */
const stopWaiting = (state) => (state.wait === null ? {} : { wait: null, commands: [{ do: 'wait', wait: null }] });

/** @param {State} state */
const last = (state) => (state.record?.steps.length ?? 0) - 1;
// How long a step's beads take to move, a little less than a step plays.
/** @param {State} state */
const move = (state) => (state.reduced ? 0 : Math.min(MOVE_MS, 0.8 * state.speed));
/** @param {State} state @param {{ run: number }} action */
const current = (state, { run }) => run === state.run && !state.failed;

/**
 * The address follows the session's lines, as long as a link can hold
 * them; once it cannot, the session only grows.
 * @param {State} state
 * @param {string[]} lines
 * @returns {Change}
 */
function follow(state, lines) {
    const { link } = state.long ? {} : sessionLink(state.page, lines, state.chosen ? state.lang : null);
    if (link === undefined) {
        return { long: true };
    }
    return link === state.address ? {} : setAddress(link);
}

/**
 * A fresh run, which types these lines as the program waits for them.
 * Guessing first stays on, for the new run's quiz. The field where lines
 * are typed is brought into view, but on the page's first opening, where
 * it stands in the first screen already.
 * @param {State} state
 * @param {string[]} typing
 * @param {Partial<State>} changes
 */
function fresh(state, typing, changes) {
    const run = state.run + 1;
    return join(stopWaiting(state), { run, typing, lines: [], reading: false, status: null, failed: null, long: false,
                                      notice: null, shared: null, embedded: null, ...lesson, ...changes },
                asks({ do: 'run', run, typing }), focus('line'), state.run > 0 && reveal('line'));
}

// The rows as entered, a pause, the fall once the figure is seen, and the
// rows read once the beads have landed; with reduced motion, the rows read
// at once.
/** @param {State} state */
function fallAgain(state) {
    const from = { fall: /** @type {Fall} */ ('entered'), at: null, asked: null, unread: false, moving: 0, playing: false };
    return state.reduced ? join(from, read({ ...state, ...from }), reveal('lesson')) : join(from, waitFor(state, 'time', PAUSE_MS));
}
/** @type {Record<Wait['for'], (state: State) => Change | undefined>} */
const afterWait = {
    time: (state) => join(waitFor(state, 'sight'), reveal('lesson', true)),
    sight: (state) => join({ fall: 'fallen', moving: FALL_MS }, waitFor(state, 'landing')),
    landing: (state) => read(state),
    tick: (state) => go(state, (state.at ?? -1) + 1, { onward: true }),
};
// The rows read: a quiz not yet begun asks its first question.
/** @param {State} state */
function read(state) {
    const first = state.questions[0];
    const begins = state.guessing && first && state.guesses.every((guess) => guess === undefined);
    return join(stopWaiting(state), { fall: 'read', moving: 0 }, begins && go(state, first.at, { onward: true }));
}

/**
 * A state of the whole fall, the beads moving there.
 * @param {State} state
 * @param {Fall} to
 */
const fall = (state, to) => (state.record ? join(stopWaiting(state), { fall: to, at: null, asked: null, unread: false,
                                                                       moving: state.reduced ? 0 : FALL_MS, playing: false }) :
    undefined);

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
function go(state, at, { onward = false, playing = state.playing } = {}) {
    if (at < 0) {
        return fall(state, 'entered');
    }
    const question = state.questions.findIndex((asked, n) => asked.at === at && state.guesses[n] === undefined);
    const asked = onward && state.guessing && question >= 0 ? question : null;
    const still = playing && asked === null && at !== last(state);
    return join({ at, asked, unread: false, moving: move(state), playing: still },
                still ? waitFor(state, 'tick', state.speed) : stopWaiting(state),
                asked === null ? reveal('source') : focus('guess'));
}

/**
 * A guess is a whole number: right or wrong against what the program
 * told, or null where it does not read as one.
 * @param {Question} question
 * @param {string} text
 * @returns {Guess | null}
 */
function check(question, text) {
    const said = text.trim();
    if (!/^\d+$/.test(said)) {
        return null;
    }
    return { how: Number(said) === question.answer ? 'right' : 'wrong', said };
}
/**
 * How the question asked went, in a new list of guesses.
 * @param {State} state
 * @param {Guess} guess
 */
const meet = (state, guess) => Array.from(state.questions, (_, n) => (n === state.asked ? guess : state.guesses[n]));

/** @type {{ [T in Action['type']]: (state: State, action: Extract<Action, { type: T }>) => Change | undefined }} */
const handlers = {
    // The page opened at an address, or its fragment changed, or a link of
    // its own followed, which makes an entry in the history: a fresh run
    // that types the link's lines, or says why it types none, in the
    // language that the link names, or the one chosen, or the browser's.
    open(state, { address, languages, follow = false }) {
        const page = address.replace(/#.*$/, '');
        const { lines = [], lang, why = null } = linkedLines(address.slice(page.length));
        const chosen = lang !== null || state.chosen;
        return join(fresh(state, lines, { page, address, notice: why, chosen, lang: lang ?? (chosen ? state.lang : language(languages)) }),
                    why && reveal('notice'), follow && asks({ do: 'address', address, push: true }));
    },
    // Run again: from the start, the address without a session, but with
    // the language chosen.
    again: (state) => join(fresh(state, [], { long: false }), follow({ ...state, long: false }, [])),
    // Again with these lines: the session's lines typed again.
    retype: (state) => fresh(state, state.lines, {}),
    reading: (state, action) => (current(state, action) ? { reading: action.reading } : undefined),
    // The address follows once the lines to type are typed, so that a
    // paste of many lines sets it once.
    typed(state, action) {
        if (!current(state, action)) {
            return undefined;
        }
        return join({ lines: action.lines }, action.pending === 0 && follow(state, action.lines));
    },
    // The address holds the lines that the program read, and the notice
    // says how many it did not.
    ended(state, action) {
        if (!current(state, action)) {
            return undefined;
        }
        const { status, record, untyped } = action;
        const notice = untyped > 0 && { notice: /** @type {Notice} */ ({ said: 'untyped', count: untyped }) };
        const sorted = record && { record, questions: questions(record) };
        return join({ status, reading: false }, follow(state, state.lines), notice, focus('ended'), reveal('ended'),
                    notice && reveal('notice'), sorted, sorted && fallAgain({ ...state, ...sorted }));
    },
    // The run, or the page, failed; the first failure stands.
    failed(state, { run = state.run, again }) {
        if (state.failed || run !== state.run) {
            return undefined;
        }
        return join(stopWaiting(state), { failed: { again }, reading: false, playing: false }, reveal('failure'));
    },
    // The session's link, in the language it is read in.
    share(state) {
        const { link, why } = sessionLink(state.page, state.lines, state.lang);
        return link ? join({ shared: link }, focus('share'), reveal('share'), asks({ do: 'copy', on: 'share' })) :
            join({ shared: null, notice: why }, reveal('notice'));
    },
    // A click on the screen, or text dropped there, is to type: the
    // learner acts in the page, framed or not.
    type: () => join({ acted: true }, focus('line')),

    fall: (state, action) => fall(state, action.fall),
    start: (state) => fall(state, 'entered'),
    replay: (state) => (state.record ? fallAgain(state) : undefined),
    // A wait that is over; any other is known by its number, and not heard.
    waited: (state, { id }) => (state.wait !== null && id === state.wait.id ?
        join({ wait: null }, afterWait[state.wait.for]({ ...state, wait: null })) : undefined),
    // Next while a question is asked passes it by, and shows the step's
    // answer; the next Next goes on.
    next(state) {
        if (state.asked !== null) {
            return join({ guesses: meet(state, { how: 'skipped', said: '' }), asked: null, unread: false, moving: move(state) },
                        reveal('source'));
        }
        if (!state.record || state.at === last(state)) {
            return undefined;
        }
        return go(state, state.at === null ? 0 : state.at + 1, { onward: true });
    },
    previous: (state) => (state.record && state.at !== null ? go(state, state.at - 1) : undefined),
    // From the next step on, or from the first after the last.
    play(state) {
        if (state.asked !== null) {
            return focus('guess');
        }
        if (!state.record) {
            return undefined;
        }
        if (state.playing) {
            return join({ playing: false }, stopWaiting(state));
        }
        const from = state.at === last(state) ? -1 : state.at ?? -1;
        return go(state, from + 1, { onward: true, playing: true });
    },
    speed: (state, { ms }) => join({ speed: ms }, state.playing && waitFor(state, 'tick', ms)),
    // Guessing first, turned on, starts a quiz: every question open, and
    // the first asked at once, wherever the learner stands. Turned off, the
    // quiz ends.
    guess(state) {
        const quiz = { guessing: !state.guessing, asked: null, unread: false, guesses: [] };
        const first = quiz.guessing ? state.questions[0] : undefined;
        return join(quiz, first && go({ ...state, ...quiz }, first.at, { onward: true }));
    },
    // The learner's guess at what is asked, against what the program told.
    // A guess that does not read as one is asked again.
    answer(state, { text }) {
        const question = asking(state);
        if (question === null) {
            return undefined;
        }
        const guess = check(question, text);
        if (guess === null) {
            return { unread: true };
        }
        return join({ guesses: meet(state, guess), asked: null, unread: false, moving: move(state) }, focus('next'),
                    reveal('source'));
    },
    // Once the page is known to be framed, its help stands behind its
    // control.
    place: (state, { framed, acted, full }) => ({ framed, acted, full, help: state.help && !(framed && !state.framed) }),
    help: (state, { open }) => ({ help: open }),
    // The worksheet of the session's values, which printing the page gives.
    print: (state) => (state.record ? asks({ do: 'print' }) : undefined),
    // The code of a frame that shows the session, in the language it is
    // read in, to paste in a course page; not of a page opened from disk,
    // which students cannot reach.
    embed(state) {
        const { link, why } = sessionLink(state.page, state.lines, state.lang);
        if (state.page.startsWith('file:') || link === undefined) {
            return join({ embedded: null, notice: why ?? { said: 'from disk' } }, reveal('notice'));
        }
        return join({ embedded: link }, focus('embed'), reveal('embed'), asks({ do: 'copy', on: 'embed' }));
    },
    motion: (state, { reduced }) => ({ reduced }),
    // The lesson shown on the whole screen, for a class, and its keys; or
    // no longer.
    project: (state) => join(asks({ do: 'fullscreen', on: !state.fullscreen }), !state.fullscreen && focus('lesson')),
    // Entered, the lesson shows its lit line; left, the page brings the
    // lesson back into view, where leaving may have put the window's top.
    fullscreen: (state, { on }) => join({ fullscreen: on }, reveal(on ? 'source' : 'lesson')),
    // A language chosen, which the address keeps with the session.
    language: (state, { lang }) => join({ lang, chosen: true }, follow({ ...state, lang, chosen: true }, state.lines)),
};

// The keys of the lesson, as a presenter's remote sends them too: the next
// step, the one before, the start, and play or pause. Pressed on a button,
// Space is the button's; in a field for a line, only the remote's keys are
// the lesson's, so that a question asked does not stop the remote; in a
// list, none.
/** @type {Record<string, Action>} */
const keys = { ArrowRight: { type: 'next' }, PageDown: { type: 'next' }, ArrowLeft: { type: 'previous' },
               PageUp: { type: 'previous' }, Home: { type: 'start' }, ' ': { type: 'play' } };
/** @type {Record<'lesson' | 'button' | 'field' | 'list', (key: string) => boolean>} */
const taken = { lesson: () => true, button: (key) => key !== ' ', field: (key) => key.startsWith('Page'), list: () => false };
/**
 * What a key pressed in the lesson does, on what it is pressed, or null.
 * @param {string} key
 * @param {keyof typeof taken} on
 */
export const keyed = (key, on) => (taken[on](key) ? keys[key] ?? null : null);
