// The room of the terminal and the session: the program's runs, begun and
// ended; the lines typed, pasted and linked, sent as the program waits for
// them; the address that keeps them, the link and the embed code that give
// them; and what the page has to say of them. It owns those parts of the
// state, their actions, and what the terminal and its controls show.
import { anew as building, task } from './building.mjs';
import { asks, chain, focus, reveal, stopWaiting } from './change.mjs';
import { anew as gradebook, takeUp } from './gradebook.mjs';
import { resumed } from './kept.mjs';
import { anew as lesson, begin } from './lesson.mjs';
import { follow, linkedLesson, linkedLines } from './link.mjs';
import { anew as quiz } from './quiz.mjs';
import { language } from './setting.mjs';
import { anew as sharing, noticed, offeredShown } from './sharing.mjs';
import { saying } from './words.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./change.mjs').Change} Change
 * @typedef {import('./change.mjs').Step} Step
 * @typedef {import('../run/record.mjs').RunRecord} RunRecord
 * @typedef {import('./words.mjs').Say} Say
 * @typedef {import('./words.mjs').Control} Control
 *
 * @typedef {{ type: 'unused', count: number, values: boolean } | { type: 'long link', bytes: number }
 *     | { type: 'unreadable link' } | { type: 'long session', bytes: number } | { type: 'from disk', on: 'share' | 'embed' }
 *     | { type: 'copied' | 'not copied', on: 'share' | 'embed', copy: number } | { type: 'packaged', name: string, copy: number }
 *     | { type: 'unrecorded' }} Notice
 *   what was or was not typed, or could not be given or copied; the package made; a platform that keeps no results
 *
 * @typedef {object} Session
 * @property {number} run  the run under way, counted from 1; 0 before the page opens
 * @property {string[]} lines  the session's lines, as the program was sent them
 * @property {string[]} typing  lines to type, each once the program next waits: a link's, a paste's, and those
 *   entered behind them
 * @property {string} line  what the field for a line holds
 * @property {boolean} closed  the input was ended: nothing more is sent
 * @property {boolean} reading  the program waits for input, with nothing to read
 * @property {number | null} status  the program's exit status, once it has ended
 * @property {{ again: boolean } | null} failed  the run's or the page's failure, and whether the page can run again
 * @property {RunRecord | null} record  what the program told of its sort
 * @property {string} page  the page's address, without its fragment
 * @property {string} address  the address shown, which holds the session's lines as they are typed
 * @property {boolean} long  the session passed what a link may hold, and the address no longer follows it
 * @property {Notice | null} notice  what the page has to say of the input or of a link
 *
 * @typedef {{ type: 'open', address: string, preferred: readonly string[], lesson?: string, follow?: boolean } | { type: 'again' }
 *     | { type: 'retype' } | { type: 'reading', run: number, reading: boolean } | { type: 'enter' } | { type: 'eof' }
 *     | { type: 'end' } | { type: 'insert', text: string, from: number, to: number }
 *     | { type: 'ended', run: number, status: number, record: RunRecord | null } | { type: 'failed', run?: number, again: boolean }
 *     | { type: 'toLine' }} SessionAction
 */

// What each run makes anew.
/** @type {Omit<Session, 'run' | 'page' | 'address'>} */
const anew = ({
    lines: [], typing: [], line: '', closed: false, reading: false, status: null, failed: null, record: null, long: false,
    notice: null,
});
/** @type {Session} */
export const session = { run: 0, page: '', address: '', ...anew };
// The buttons of the session, by their data-action, and what each asks.
export const buttons = /** @type {const} */ ({ again: { type: 'again' }, retype: { type: 'retype' } });

/**
 * Whether the program is sent what is typed: it runs, and its input is not
 * ended.
 * @param {State} state
 */
export const live = (state) => state.run > 0 && state.status === null && state.failed === null && !state.closed;
/** @param {State} state @param {{ run: number }} action */
const current = (state, { run }) => run === state.run && !state.failed;

// A line breaks here; text pasted or dropped with a break in it is lines
// to type, and the browser pastes the rest itself.
/** @param {string} text */
export const lined = (text) => text.split(/\r\n|\r|\n/);

/**
 * A fresh run, which types these lines as the program waits for them, its
 * lesson, quiz and task made anew, their modes kept. The field where lines
 * are typed is brought into view, but on the page's first opening, where it
 * stands in the first screen already.
 * @param {State} state
 * @param {string[]} typing
 * @param {Partial<State>} [changes]
 */
function fresh(state, typing, changes = {}) {
    const run = state.run + 1;
    return chain(state, stopWaiting, () => ({ ...anew, ...sharing, ...lesson, ...quiz, ...building, ...gradebook, run, typing, ...changes }),
                 asks({ type: 'run', run }), focus('line'), state.run > 0 ? reveal('line') : undefined);
}

/**
 * A line sent to the program, with a line break or without, as a line of
 * the session; none once its input has ended. The address follows once
 * the lines to type are typed, so that a paste of many lines sets it once.
 * @param {string} text
 * @param {boolean} lineBreak
 * @returns {Step}
 */
const send = (text, lineBreak) => (state) => {
    if (!live(state) || (text === '' && !lineBreak)) {
        return undefined;
    }
    return chain(state, (now) => ({ lines: [...now.lines, text] }), asks({ type: 'send', text: lineBreak ? `${text}\n` : text }),
                 (now) => (now.typing.length === 0 ? follow(now) : undefined));
};
/** The next line to type, typed. @type {Step} */
const typeNext = (state) => chain(state, (now) => ({ typing: now.typing.slice(1), reading: false }), send(state.typing[0], true));
/** The input ended. @type {Step} */
const endInput = (state) => (live(state) ? { closed: true, commands: [{ type: 'end' }] } : undefined);
/** The field for a line emptied. @type {Step} */
const emptied = () => ({ line: '' });
/**
 * The lines typed, or pasted, that the program ended before: values, where
 * each holds one.
 * @param {string[]} lines
 * @returns {Notice | null}
 */
const unused = (lines) => (lines.length === 0 ? null :
    { type: 'unused', count: lines.length, values: lines.every((line) => /^\s*\S+\s*$/.test(line)) });
/** @type {{ [T in SessionAction['type']]: (state: State, action: Extract<SessionAction, { type: T }>) => Change | undefined }} */
export const handlers = {
    // The page opened at an address, or its fragment changed, or a link of
    // its own followed, which makes an entry in the history: a fresh run
    // that types the link's lines, or says why it types none, in the
    // language that the link names, or the one chosen, or the browser's,
    // and in the modes that it names as well as those chosen. Where the
    // address has no session, the lesson that the page was packaged with;
    // where a learning platform kept a run, that run, as it was. What the
    // page had to say before it first opened, it still says.
    open(state, { address, preferred, lesson: packaged = '', follow: followed = false }) {
        const page = address.replace(/#.*$/, '');
        const { lines = [], lang, modes, why = null } = resumed(state) ?? linkedLines(address.slice(page.length) || packaged,
                                                                                     state.words.lang);
        const chosen = lang !== null || state.chosen;
        return chain(state, (now) => fresh(now, lines, {
            page, address, notice: why ?? (now.run === 0 ? now.notice : null), chosen, lang: lang ?? (chosen ? now.lang : language(preferred, now.words.lang)),
            guessing: now.guessing || modes.includes('guess'), building: now.building || modes.includes('build'),
            packaged: packaged === '' ? now.packaged : linkedLesson(packaged, now.words.lang),
        }), why ? reveal('notice') : undefined, followed ? asks({ type: 'address', address, push: true }) : undefined);
    },
    // Run again: from the start, the address without a session, but with
    // the language and the modes chosen.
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
    enter: (state) => (live(state) ? chain(state, emptied, state.typing.length > 0 ?
        () => ({ typing: [...state.typing, state.line] }) : send(state.line, true)) : undefined),
    // Ctrl+D sends what is typed without a line break, or ends the input on
    // an empty line.
    eof: (state) => (live(state) ? chain(state, emptied, state.line === '' ? endInput : send(state.line, false)) : undefined),
    // The End button ends the input, with what is typed.
    end: (state) => (live(state) ? chain(state, emptied, send(state.line, false), endInput) : undefined),
    // Lines pasted or dropped are typed as a link's are, one each time the
    // program waits, as if typed where the caret is; what follows the last
    // line break stays typed. The learner acts in the page, framed or not.
    insert(state, { text, from, to }) {
        const lines = lined(text);
        if (!live(state) || lines.length === 1) {
            return undefined;
        }
        const [before, after] = [state.line.slice(0, from), state.line.slice(to)];
        return chain(state, () => ({ typing: [...state.typing, before + lines[0], ...lines.slice(1, -1)], acted: true,
                                     line: `${lines.at(-1)}${after}` }),
                     (now) => (now.reading ? typeNext(now) : undefined), focus('line'));
    },
    // The run is over. The address holds the lines that the program read,
    // and the notice says how many it did not, with what a paste left in the
    // field. A run that sorted begins its lesson.
    ended(state, action) {
        if (!current(state, action)) {
            return undefined;
        }
        const notice = unused([...state.typing, ...state.line === '' ? [] : [state.line]]);
        return chain(state, () => ({ status: action.status, reading: false, typing: [], line: '', notice: notice ?? state.notice }),
                     follow, focus('ended'), reveal('ended'), notice ? reveal('notice') : undefined,
                     action.record ? () => ({ record: action.record }) : undefined, action.record ? task : undefined,
                     action.record ? begin : undefined, takeUp);
    },
    // The run, or the page, failed; the first failure stands.
    failed(state, { run = state.run, again }) {
        if (state.failed || run !== state.run) {
            return undefined;
        }
        return chain(state, stopWaiting, () => ({ failed: { again }, reading: false, playing: false }), focus('failure'),
                     reveal('failure'));
    },
    // A click on the screen is to type: the learner acts in the page, framed
    // or not.
    toLine: (state) => chain(state, () => ({ acted: true }), focus('line')),
};

/**
 * The field for a line, typed in.
 * @param {State} state
 * @param {string} text
 * @returns {Change}
 */
export const typed = (state, text) => ({ line: text });

/**
 * The terminal: the run it shows, what the field for a line holds, and
 * whether it takes lines; whether the program waits, and its exit status;
 * and, while the fall is built first and not yet checked, what stands in
 * place of the program's report, which would give it away.
 * @param {State} state
 */
export const screenShown = (state) => ({
    run: state.run, line: state.line, disabled: !live(state), reading: state.reading && state.failed === null,
    status: state.status === null ? null : String(state.status),
    veil: state.building && state.first === null ? saying(state)('reportVeiled') : null,
});

/**
 * The run's controls and words. Run again, and again with the same lines,
 * stand once the program has ended, or where its run failed, but not where
 * the page's script did, which could run nothing. The teacher's controls,
 * the embed code, the package and the worksheet, are not the learner's in
 * a course page's frame; the package and the worksheet need a sort. The
 * link and the embed code, as the session now is. A notice of a copy, or
 * of a package, is said again at each one.
 * @param {State} state
 */
export function consoleShown(state) {
    const say = saying(state);
    const over = state.status !== null;
    const again = state.failed ? state.failed.again : over;
    /** @type {Record<'again' | 'retype' | 'share' | 'embed' | 'package' | 'print', Control>} */
    const buttons = {
        again: { hidden: !again }, retype: { hidden: !again }, share: { hidden: !over },
        embed: { hidden: !over || state.framed }, package: { hidden: state.record === null || state.framed },
        print: { hidden: state.record === null || state.framed },
    };
    const { notice } = state;
    return {
        end: { disabled: !live(state), hidden: over }, buttons,
        ended: state.status === null ? null : say('ended', state.status),
        ...offeredShown(state, say),
        notice: notice && noticed(notice, say),
        copies: notice !== null && 'copy' in notice ? notice.copy : 0,
    };
}
