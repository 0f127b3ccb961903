// The one function that changes the page's state: update(state, action)
// gives the state after an action, and the commands that it asks the page
// to carry out. It knows no page and no clock: what the page finds, it
// tells here as an action. Each handler is a few steps in turn, each given
// the state that the steps before it made.
import { linkedLines, sessionLink } from './link.mjs';
import { questions } from './questions.mjs';
import { LESSON, asking, live, modes, quizzed } from './state.mjs';
import { language } from './words.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./state.mjs').Action} Action
 * @typedef {import('./state.mjs').Command} Command
 * @typedef {import('./state.mjs').Target} Target
 * @typedef {import('./state.mjs').Place} Place
 * @typedef {import('./state.mjs').Fall} Fall
 * @typedef {import('./state.mjs').Guess} Guess
 * @typedef {import('./state.mjs').Wait} Wait
 * @typedef {import('./state.mjs').Notice} Notice
 * @typedef {import('./questions.mjs').Question} Question
 * @typedef {import('../run/record.mjs').RunRecord} RunRecord
 *
 * What a step of a handler gives: the parts of the state that change, and
 * the commands that it asks for.
 * @typedef {Partial<State> & { commands?: Command[] }} Change
 * A step: a change, or one worked out from the state so far; or none.
 * @typedef {Change | ((state: State) => Change | undefined) | undefined} Step
 */

// How long the rows as entered stay before they fall, or while a notice is
// read; how long the fall takes; and how long a step's beads move, at most.
const PAUSE_MS = 700;
const NOTICE_MS = 4000;
const FALL_MS = 1000;
const MOVE_MS = 400;

/**
 * @param {State} state
 * @param {Action} action
 * @returns {{ state: State, commands: Command[] }}
 */
export function update(state, action) {
    const handler = /** @type {(state: State, action: Action) => Change | undefined} */ (handlers[action.type]);
    const change = (state.building ? STEPPING : BUILDING).has(action.type) ? undefined : handler(state, action);
    if (change === undefined) {
        return { state, commands: [] };
    }
    const { commands = [], ...changes } = change;
    const next = { ...state, ...changes };
    return { state: next, commands: allowed(next, handOn(state, next, action, commands)) };
}

// The steps and the fall stand still while the fall is built by hand, and
// the gestures of building count only then.
/** @type {Set<Action['type']>} */
const STEPPING = new Set(['next', 'previous', 'last', 'play', 'start', 'fall', 'replay']);
/** @type {Set<Action['type']>} */
const BUILDING = new Set(['pile', 'stroke', 'lift', 'rod', 'raise', 'count', 'check', 'show']);

// The guess field, hidden while it may hold the focus, would leave it on
// the page's body, where the lesson's keys, a presenter's remote's among
// them, do nothing: where the action names no place itself, the focus goes
// on from the field to the control that acted, or else to the lesson.
/** @type {Partial<Record<Action['type'], Target>>} */
const HANDED = { next: 'next', answer: 'next', previous: 'previous', start: 'start' };
/**
 * @param {State} before
 * @param {State} after
 * @param {Action} action
 * @param {Command[]} commands
 * @returns {Command[]}
 */
function handOn(before, after, action, commands) {
    if (before.asked === null || after.asked !== null || commands.some((command) => command.do === 'focus')) {
        return commands;
    }
    return [...commands, { do: 'focus', on: HANDED[action.type] ?? 'lesson', from: 'guess' }];
}

// In a frame, until the learner acts there, the page takes no focus and
// scrolls nothing: the course's page keeps both. While the learner moves
// the page by hand, the page does not move it under them; the source's
// own box, which moves nothing else, still shows its lit line.
/** @param {State} state @param {Command[]} commands */
function allowed(state, commands) {
    const moves = !state.framed || state.acted;
    return commands.filter((command) => (command.do !== 'focus' && command.do !== 'reveal') ||
        (moves && (command.do === 'focus' || command.on === 'source' || !state.hand)));
}

/**
 * The steps, in turn, as one change: each given the state that those before
 * it made, later parts of the state standing, the commands following each
 * other.
 * @param {State} state
 * @param {...Step} steps
 * @returns {Change}
 */
function chain(state, ...steps) {
    let now = state;
    /** @type {Partial<State>} */
    const changes = {};
    /** @type {Command[]} */
    const commands = [];
    for (const step of steps) {
        const change = typeof step === 'function' ? step(now) : step;
        if (change !== undefined) {
            const { commands: more = [], ...rest } = change;
            Object.assign(changes, rest);
            now = { ...now, ...rest };
            commands.push(...more);
        }
    }
    return { ...changes, commands };
}
/** @param {Command[]} commands @returns {Change} */
const asks = (...commands) => ({ commands });
/** @param {Target} on @returns {Change} */
const focus = (on) => asks({ do: 'focus', on });
/** @param {Place} on @returns {Change} */
const reveal = (on, smoothly = false) => asks({ do: 'reveal', on, smoothly });
/** @param {string} address @returns {Change} */
const setAddress = (address) => ({ address, commands: [{ do: 'address', address }] });
/** What the field for a line is to hold. @param {string} text @returns {(state: State) => Change} */
const setField = (text) => (state) => ({ field: { text, set: state.field.set + 1 } });
/** @param {Wait['for']} kind @returns {(state: State) => Change} */
const waitFor = (kind, ms = 0) => (state) => {
    const wait = { for: kind, ms, id: state.waits + 1 };
    return { wait, waits: wait.id, commands: [{ do: 'wait', wait }] };
};
/** @param {State} state @returns {Change | undefined} */
const stopWaiting = (state) => (state.wait === null ? undefined : { wait: null, commands: [{ do: 'wait', wait: null }] });
/** No step shown, nothing asked, nothing playing. */
const UNSTEPPED = Object.freeze({ at: null, asked: null, unread: false, playing: false });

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
 * @returns {Change | undefined}
 */
function follow(state) {
    const { link } = state.long ? {} : sessionLink(state.page, state.lines, state.chosen ? state.lang : null, modes(state));
    if (link === undefined) {
        return { long: true };
    }
    return link === state.address ? undefined : setAddress(link);
}

/**
 * The session's link, in the language it is read in and the modes chosen,
 * which a link shared and an embed code give; or why there is none.
 * @param {State} state
 */
const linked = (state) => sessionLink(state.page, state.lines, state.lang, modes(state));

/**
 * A fresh run, which types these lines as the program waits for them.
 * Guessing first stays on, for the new run's quiz. The field where lines
 * are typed is brought into view, but on the page's first opening, where
 * it stands in the first screen already.
 * @param {State} state
 * @param {string[]} typing
 * @param {Partial<State>} changes
 */
function fresh(state, typing, changes = {}) {
    const run = state.run + 1;
    return chain(state, stopWaiting, { run, typing, lines: [], closed: false, reading: false, status: null, failed: null,
                                       long: false, notice: null, shared: null, embedded: null, ...LESSON, ...changes },
                 setField(''), asks({ do: 'run', run }), focus('line'), state.run > 0 ? reveal('line') : undefined);
}

/**
 * A line sent to the program, with a line break or without, as a line of
 * the session; none once its input has ended. The address follows once
 * the lines to type are typed, so that a paste of many lines sets it once.
 * @param {State} state
 * @param {string} text
 * @param {boolean} lineBreak
 */
function send(state, text, lineBreak) {
    if (!live(state) || (text === '' && !lineBreak)) {
        return undefined;
    }
    return chain(state, { lines: [...state.lines, text] }, asks({ do: 'send', text: lineBreak ? `${text}\n` : text }),
                 (now) => (now.typing.length === 0 ? follow(now) : undefined));
}
/** The next line to type, typed. @param {State} state */
const typeNext = (state) => chain(state, { typing: state.typing.slice(1), reading: false },
                                  (now) => send(now, state.typing[0], true));
/** The input ended. @param {State} state @returns {Change | undefined} */
const endInput = (state) => (live(state) ? { closed: true, commands: [{ do: 'end' }] } : undefined);
/**
 * The lines typed, or pasted, that the program ended before: values, where
 * each holds one.
 * @param {string[]} lines
 * @returns {Notice | undefined}
 */
const unused = (lines) => (lines.length === 0 ? undefined :
    { said: 'unused', count: lines.length, values: lines.every((line) => /^\s*\S+\s*$/.test(line)) });

// The fall, stage by stage, each waiting for the next: the rows as entered
// stay a while, longer where a notice stands to be read; they are brought
// into view, and fall once at least half of them is seen; and they are
// read once every bead has landed. A quiz not yet begun then asks. Built
// first, the rows as entered stay, to build on, until the learner is done.
/** @type {{ start: (state: State) => Change } & Record<Exclude<Wait['for'], 'tick'>, (state: State) => Change>} */
const FALL = {
    start: (state) => chain(state, { fall: 'entered', moving: 0 }, waitFor('pause', state.notice ? NOTICE_MS : PAUSE_MS)),
    pause: (state) => chain(state, state.building ? stopWaiting : waitFor('sight'), reveal('lesson', true)),
    sight: (state) => chain(state, { fall: 'fallen', moving: FALL_MS }, waitFor('landing')),
    landing: (state) => chain(state, stopWaiting, { fall: 'read', moving: 0 }, beginQuiz),
};
// The fall from the start; with reduced motion, the rows read at once.
// Built first, the rows as entered.
/** @param {State} state */
function fallAgain(state) {
    if (state.reduced) {
        return chain(state, UNSTEPPED, state.building ? { fall: 'entered', moving: 0 } : FALL.landing, reveal('lesson'));
    }
    return chain(state, UNSTEPPED, FALL.start);
}

/**
 * A state of the whole fall, the beads moving there; only down, since no
 * bead flies up.
 * @param {State} state
 * @param {Fall} to
 */
const fall = (state, to) => (state.record === null ? undefined :
    chain(state, stopWaiting, UNSTEPPED, { fall: to, moving: state.reduced || to === 'entered' ? 0 : FALL_MS }));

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
    const open = state.questions.findIndex((question, n) => question.at === at && quizzed(state, question) &&
                                                            state.guesses[n] === undefined);
    const asked = onward && state.guessing && open >= 0 ? open : null;
    const still = playing && asked === null && at !== last(state);
    // A step on from the rows as entered, or from the step shown, only lets
    // beads fall; any other puts them where they are drawn at once, since no
    // bead flies up.
    const down = state.at === null ? state.fall === 'entered' : at > state.at;
    return chain(state, { at, asked, unread: false, moving: down ? move(state) : 0, playing: still },
                 still ? waitFor('tick', state.speed) : stopWaiting, asked === null ? reveal('source') : focus('guess'));
}
// A quiz of the whole run not yet begun asks its first question, wherever
// the learner stands, but while the fall is built.
/** @param {State} state */
function beginQuiz(state) {
    const [first] = state.questions;
    return state.guessing && !state.building && state.from < 0 && first && state.guesses.every((guess) => guess === undefined) ?
        go(state, first.at, { onward: true }) : undefined;
}

/**
 * What the learner typed, as a whole number from 0, or null where it does
 * not read as one.
 * @param {string} text
 */
const whole = (text) => (/^\s*\d+\s*$/.test(text) ? Number(text) : null);
/**
 * A guess, right or wrong against what the program told, or null where it
 * does not read as a whole number.
 * @param {Question} question
 * @param {string} text
 * @returns {Guess | null}
 */
function check(question, text) {
    const number = whole(text);
    return number === null ? null : { how: number === question.answer ? 'right' : 'wrong', said: text.trim() };
}
/**
 * The rows of the learner's drawing, from the top: how many of its piles
 * reach each. What is counted is the learner's, to check their reading of
 * it, not an answer of the program's.
 * @param {number[]} built
 * @param {number} rows
 */
const drawnRows = (built, rows) => Array.from({ length: rows }, (_, k) => built.filter((height) => height >= rows - k).length);
/**
 * The task to build on, made once for the run: each rod empty, each row's
 * count untyped.
 * @param {State} state
 * @returns {Change | undefined}
 */
const task = ({ record, built }) => (record === null || built.length > 0 ? undefined :
    { built: record.piles.map(() => 0), counted: record.sorted.map(() => ''), misses: record.piles.map(() => 0) });
/**
 * A pile set by the learner, as high as a rod can hold at most, and the
 * rod then chosen.
 * @param {State} state
 * @param {number} j
 * @param {number} height
 * @returns {Change}
 */
function setPile(state, j, height) {
    const most = state.counted.length;
    return { built: state.built.with(j, Math.max(0, Math.min(most, Math.round(height)))), rod: j };
}

/**
 * The question asked, met by this guess: it goes, and its answer shows.
 * @param {State} state
 * @param {Guess} guess
 * @returns {Change}
 */
const meet = (state, guess) => ({
    guesses: Array.from(state.questions, (_, n) => (n === state.asked ? guess : state.guesses[n])),
    asked: null, unread: false, moving: move(state), commands: [{ do: 'reveal', on: 'source' }],
});

/** @type {{ [T in Action['type']]: (state: State, action: Extract<Action, { type: T }>) => Change | undefined }} */
const handlers = {
    // The page opened at an address, or its fragment changed, or a link of
    // its own followed, which makes an entry in the history: a fresh run
    // that types the link's lines, or says why it types none, in the
    // language that the link names, or the one chosen, or the browser's,
    // and in the modes that it names as well as those chosen.
    open(state, { address, languages, follow: followed = false }) {
        const page = address.replace(/#.*$/, '');
        const { lines = [], lang, modes: named, why = null } = linkedLines(address.slice(page.length));
        const chosen = lang !== null || state.chosen;
        return chain(state, (now) => fresh(now, lines, { page, address, notice: why, chosen,
                                                        guessing: now.guessing || named.includes('guess'),
                                                        building: now.building || named.includes('build'),
                                                        lang: lang ?? (chosen ? now.lang : language(languages)) }),
                     why ? reveal('notice') : undefined, followed ? asks({ do: 'address', address, push: true }) : undefined);
    },
    // Run again: from the start, the address without a session, but with
    // the language chosen.
    again: (state) => chain(state, (now) => fresh(now, []), follow),
    // Again with these lines: the session's lines typed again.
    retype: (state) => fresh(state, state.lines),
    // The program waits, and is typed the next line to type at once; or it
    // has something to read.
    reading(state, action) {
        if (!current(state, action)) {
            return undefined;
        }
        if (action.reading && state.typing.length > 0) {
            return typeNext(state);
        }
        return action.reading === state.reading ? undefined : { reading: action.reading };
    },
    // Enter sends the line typed; behind lines still to type, it waits its
    // turn after them.
    enter: (state, { text }) => (live(state) ? chain(state, setField(''), state.typing.length > 0 ?
        { typing: [...state.typing, text] } : (now) => send(now, text, true)) : undefined),
    // Ctrl+D sends what is typed without a line break, or ends the input on
    // an empty line.
    eof: (state, { text }) => (live(state) ? chain(state, setField(''), text === '' ? endInput : (now) => send(now, text, false)) :
        undefined),
    // The End button ends the input, with what is typed.
    end: (state, { text }) => (live(state) ? chain(state, setField(''), (now) => send(now, text, false), endInput) : undefined),
    // Lines pasted or dropped are typed as a link's are, one each time the
    // program waits, as if typed where the caret is; what follows the last
    // line break stays typed. The learner acts in the page, framed or not.
    insert(state, { text, before, after }) {
        const lines = text.split(/\r\n|\r|\n/);
        if (!live(state) || lines.length === 1) {
            return undefined;
        }
        return chain(state, { typing: [...state.typing, before + lines[0], ...lines.slice(1, -1)], acted: true },
                     setField(`${lines.at(-1)}${after}`), (now) => (now.reading ? typeNext(now) : undefined), focus('line'));
    },
    // The run is over. The address holds the lines that the program read,
    // and the notice says how many it did not, with what a paste left in the
    // field. A run that sorted falls, or, built first, waits to be built.
    ended(state, action) {
        if (!current(state, action)) {
            return undefined;
        }
        const { status, record } = action;
        const notice = unused([...state.typing, ...state.field.text === '' ? [] : [state.field.text]]);
        return chain(state, { status, reading: false, typing: [] }, notice ? { notice } : undefined, setField(''), follow,
                     focus('ended'), reveal('ended'), notice ? reveal('notice') : undefined,
                     record ? (now) => chain(now, { record, questions: questions(record) }, task, fallAgain) : undefined);
    },
    // The run, or the page, failed; the first failure stands.
    failed(state, { run = state.run, again }) {
        if (state.failed || run !== state.run) {
            return undefined;
        }
        return chain(state, stopWaiting, { failed: { again }, reading: false, playing: false }, focus('failure'),
                     reveal('failure'));
    },
    // The session's link, in the language it is read in.
    // Not of a page opened from disk, which students cannot reach.
    share(state) {
        const made = linked(state);
        if (state.page.startsWith('file:') || made.link === undefined) {
            return chain(state, { shared: null, notice: made.why ?? { said: 'from disk', on: 'share' } }, reveal('notice'));
        }
        return chain(state, { shared: made.link }, focus('share'), reveal('share'), asks({ do: 'copy', on: 'share' }));
    },
    // A copy made, or refused, said each time.
    copied(state, { on, ok }) {
        const copy = (state.notice?.said === 'copied' || state.notice?.said === 'not copied' ? state.notice.copy : 0) + 1;
        return chain(state, { notice: { said: ok ? 'copied' : 'not copied', on, copy } }, reveal('notice'));
    },
    // A click on the screen is to type: the learner acts in the page, framed
    // or not.
    type: (state) => chain(state, { acted: true }, focus('line')),

    fall: (state, action) => fall(state, action.fall),
    start: (state) => fall(state, 'entered'),
    replay: (state) => (state.record ? fallAgain(state) : undefined),
    // A wait that is over; any other is known by its number, and not heard.
    waited(state, { id }) {
        const { wait } = state;
        if (wait === null || id !== wait.id) {
            return undefined;
        }
        return chain(state, { wait: null }, wait.for === 'tick' ? (now) => go(now, (now.at ?? -1) + 1, { onward: true }) :
            FALL[wait.for]);
    },
    // Next while a question is asked passes it by, and shows the step's
    // answer; the next Next goes on.
    next(state) {
        if (state.asked !== null) {
            return meet(state, { how: 'skipped', said: '' });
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
            return focus('guess');
        }
        if (!state.record) {
            return undefined;
        }
        if (state.playing) {
            return chain(state, { playing: false }, stopWaiting);
        }
        return go(state, (state.at === last(state) ? -1 : state.at ?? -1) + 1, { onward: true, playing: true });
    },
    speed: (state, { ms }) => chain(state, { speed: ms }, state.playing ? waitFor('tick', ms) : undefined),
    // Guessing first, turned on, starts a quiz: from the rows as entered or
    // a fall, of every step, the first asked at once; at a step, which the
    // learner keeps, of the steps after it. Turned off, the quiz ends. The
    // address keeps the choice.
    guess(state) {
        const guessing = !state.guessing;
        return chain(state, { guessing, from: guessing ? state.at ?? -1 : -1, asked: null, unread: false, guesses: [] }, follow,
                     beginQuiz);
    },
    // The learner's guess at what is asked, against what the program told.
    // A guess that does not read as one is asked again, selected, so that
    // what is typed next takes its place.
    answer(state, { text }) {
        const question = asking(state);
        if (question === null) {
            return undefined;
        }
        const guess = check(question, text);
        return guess === null ? chain(state, { unread: true }, asks({ do: 'focus', on: 'guess', select: true })) :
            meet(state, guess);
    },
    // Building the fall by hand first: turned on, before a sort, for the
    // runs to come, each of which then shows the rows as entered above rods
    // to build on, and no fall; at once, where the program has sorted, the
    // beads put back as entered, not flying up. The steps stand still, and
    // keep where they were, with any question asked. Turned off, they come
    // back there, the fall played where it never was. What is built stays
    // for the run; the address keeps the choice.
    build(state) {
        const building = !state.building;
        if (state.record === null) {
            return chain(state, { building }, follow);
        }
        if (building) {
            return chain(state, stopWaiting, { building, stroke: null, playing: false, moving: 0 }, task, follow, focus('rod'));
        }
        const unseen = state.at === null && state.fall === 'entered';
        return chain(state, { building, stroke: null }, follow, unseen ? fallAgain : { moving: state.reduced ? 0 : FALL_MS },
                     beginQuiz, (now) => (now.asked === null ? focus('build') : focus('guess')));
    },
    // A pile set by a click, a tap or a key.
    pile: (state, { j, height }) => chain(state, { stroke: null }, (now) => setPile(now, j, height)),
    // A stroke of the pointer sets the pile of each rod that it passes, on
    // its way from where it last set one, however fast it goes: the rods
    // between take the heights between. Begun on a pile's top bead, it takes
    // that bead off if it ends there, so that a tap can empty a rod.
    stroke(state, { j, height }) {
        const from = state.stroke;
        if (from === null) {
            return chain(state, (now) => setPile(now, j, height),
                         { stroke: { j, height, off: height > 0 && height === state.built[j] } });
        }
        if (j === from.j && height === from.height) {
            return undefined;
        }
        const passed = Array.from({ length: Math.abs(j - from.j) + 1 }, (_, n) => from.j + Math.sign(j - from.j) * n);
        return chain(state, ...passed.map((rod) => (/** @type {State} */ now) => setPile(now, rod,
            rod === j ? height : from.height + (height - from.height) * (rod - from.j) / (j - from.j))),
                     { stroke: { j, height, off: false } });
    },
    lift(state) {
        const { stroke } = state;
        return stroke === null ? undefined :
            chain(state, { stroke: null }, stroke.off ? (now) => setPile(now, stroke.j, stroke.height - 1) : undefined);
    },
    // The keys choose a rod, and set its height.
    rod: (state, { step }) => chain(state, { rod: Math.max(0, Math.min(state.built.length - 1, state.rod + step)) }, focus('rod')),
    raise: (state, { step }) => setPile(state, state.rod, state.built[state.rod] + step),
    count: (state, { k, text }) => ({ counted: state.counted.with(k, text) }),
    // Each rod's pile against the pile that the program's drop told, and each
    // row's count against the learner's own drawing, since reading it is a
    // skill of its own; where the drawing's rows are not the program's, that
    // is said apart. What is wrong stays marked until a check finds it
    // right; once all is right, the program's fall is shown over the
    // drawing. A first check of nothing built, no pile set and no count
    // typed, checks nothing.
    check(state) {
        const { record } = state;
        if (record === null) {
            return undefined;
        }
        if (state.first === null && state.built.every((height) => height === 0) && state.counted.every((text) => text.trim() === '')) {
            return { unset: true };
        }
        const rods = state.built.map((height, j) => height !== record.piles[j]);
        const drawn = drawnRows(state.built, record.sorted.length);
        const rows = state.counted.map((text, k) => whole(text) !== drawn[k]);
        /** @param {boolean[]} marks */
        const right = (marks) => marks.filter((mark) => !mark).length;
        return { wrong: { rods, rows, differ: drawn.map((count, k) => count !== record.sorted[k]), late: state.gaveUp }, unset: false,
                 misses: state.misses.map((misses, j) => misses + Number(rods[j])),
                 first: state.first ?? { rods: right(rods), rows: right(rows) },
                 overlaid: state.overlaid || [...rods, ...rows].every((mark) => !mark) };
    },
    // The program's fall over the drawing, shown or hidden, once checked:
    // the checks after it say that it was shown.
    show: (state) => (state.first === null ? undefined : { overlaid: !state.overlaid, gaveUp: true }),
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
        const { link, why } = linked(state);
        if (state.page.startsWith('file:') || link === undefined) {
            return chain(state, { embedded: null, notice: why ?? { said: 'from disk', on: 'embed' } }, reveal('notice'));
        }
        return chain(state, { embedded: link }, focus('embed'), reveal('embed'), asks({ do: 'copy', on: 'embed' }));
    },
    motion: (state, { reduced }) => ({ reduced }),
    hand: (state, { on }) => (on === state.hand ? undefined : { hand: on }),
    // The screen resized, as when an on-screen keyboard takes part of it:
    // the field being typed in stays in view.
    resized: (state, { focused }) => (focused === null ? undefined : reveal(focused)),
    // The lesson shown on the whole screen, for a class, and its keys; or
    // no longer.
    project: (state) => chain(state, asks({ do: 'fullscreen', on: !state.fullscreen }),
                              state.fullscreen ? undefined : focus('lesson')),
    // Entered, the lesson shows its lit line; left, the page brings the
    // lesson back into view, where leaving may have put the window's top.
    fullscreen: (state, { on }) => chain(state, { fullscreen: on }, reveal(on ? 'source' : 'lesson')),
    // A language chosen, which the address keeps with the session, as do a
    // link and an embed code already given.
    language: (state, { lang }) => chain(state, { lang, chosen: true }, follow, (now) => {
        const { link = null } = linked(now);
        return { shared: now.shared && link, embedded: now.embedded && link };
    }),
};
