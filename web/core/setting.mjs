// The room of where the page stands: in a frame or not, acted in there or
// not, moved by hand, with motion reduced or not, full screen or not; its
// words, its language and its help. It owns those parts of the state, the
// actions that the browser and the learner tell of them, and what the
// views draw of the page's own words and of its modes.
import { asks, chain, focus, reveal } from './change.mjs';
import { follow, sessionLink } from './link.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./change.mjs').Change} Change
 * @typedef {import('./words.mjs').Words} Words
 * @typedef {import('./words.mjs').Language} Language
 *
 * @typedef {import('./words.mjs').Control} Control
 *
 * @typedef {object} Setting
 * @property {Words} words  the page's words, in each language that it speaks
 * @property {Language} lang  the page's language
 * @property {boolean} chosen  the language was chosen, by the switch or a link, and the address names it
 * @property {boolean} framed  the page is in a frame of another page
 * @property {boolean} acted  the learner has acted in the page, and its focus is there
 * @property {boolean} hand  the learner moves the page by hand, by a wheel or a finger
 * @property {boolean} reduced  motion is to be reduced
 * @property {boolean} canFullScreen  the browser can show the lesson full screen
 * @property {boolean} fullScreen  the lesson is full screen
 * @property {boolean} help  the help stands open
 *
 * @typedef {{ type: 'where', framed: boolean, acted: boolean, canFullScreen: boolean } | { type: 'motion', reduced: boolean }
 *     | { type: 'hand', on: boolean } | { type: 'resized', focused: 'line' | 'guess' | null }
 *     | { type: 'language', lang: Language } | { type: 'fullScreen' } | { type: 'filled', on: boolean }
 *     | { type: 'help', open: boolean }} SettingAction
 */

/**
 * Where the page stands as it opens, speaking these words.
 * @param {Words} words
 * @returns {Setting}
 */
export const setting = (words) => ({
    words, lang: language([], words.lang), chosen: false, framed: false, acted: true, hand: false, reduced: false,
    canFullScreen: false, fullScreen: false, help: true,
});
// Its button, by its data-action, and what it asks.
export const buttons = /** @type {const} */ ({ fullscreen: { type: 'fullScreen' } });

/**
 * The language of the browser's languages, in their order, that the page
 * speaks; where it speaks none of them, English, or its first.
 * @param {readonly string[]} preferred
 * @param {readonly (string | null)[]} languages
 * @returns {Language}
 */
export function language(preferred, languages) {
    const spoken = preferred.map((tag) => tag.toLowerCase().split('-')[0]).find((tag) => languages.includes(tag));
    return spoken ?? (languages.includes('en') ? 'en' : String(languages[0]));
}

/** @type {{ [T in SettingAction['type']]: (state: State, action: Extract<SettingAction, { type: T }>) => Change | undefined }} */
export const handlers = {
    // Once the page is known to be framed, its help stands behind its
    // control.
    where: (state, { framed, acted, canFullScreen }) => ({ framed, acted, canFullScreen, help: state.help && !(framed && !state.framed) }),
    motion: (state, { reduced }) => ({ reduced }),
    hand: (state, { on }) => (on === state.hand ? undefined : { hand: on }),
    // The screen resized, as when an on-screen keyboard takes part of it:
    // the field being typed in stays in view.
    resized: (state, { focused }) => (focused === null ? undefined : chain(state, reveal(focused))),
    // A language chosen, which the address keeps with the session.
    language: (state, { lang }) => chain(state, () => ({ lang, chosen: true }), follow),
    // The lesson shown on the whole screen, for a class, and its keys; or
    // no longer.
    fullScreen: (state) => chain(state, asks({ type: 'fullScreen', on: !state.fullScreen }),
                                 state.fullScreen ? undefined : focus('lesson')),
    // Entered, the lesson shows its lit line; left, the page brings the
    // lesson back into view, where leaving may have put the window's top.
    filled: (state, { on }) => chain(state, () => ({ fullScreen: on }), reveal(on ? 'source' : 'lesson')),
    help: (state, { open }) => ({ help: open }),
};

// The example: equal values, a 0, a 50 and one out of range.
const EXAMPLE = ['7', '3', '51', '50', '0', '12', '3', '9', '1', '44', '3'];

// Each language's texts, worked out once: its text of each row, and which
// rows have none in some language, whose elements stand only where they
// have one.
/** @typedef {{ texts: Record<string, string | null>, absent: Set<string> }} Column */
/** @type {WeakMap<Words, Map<Language, Column>>} */
const columns = new WeakMap();
/** @param {Words} words @param {Language} lang @returns {Column} */
function column(words, lang) {
    /** @type {Map<Language, Column>} */
    const known = columns.get(words) ?? new Map();
    columns.set(words, known);
    const at = words.lang.indexOf(lang);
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
 */
export function textsShown(state) {
    const { words } = state;
    return {
        framed: state.framed, help: state.help,
        lang: state.run === 0 ? null : state.lang,
        ...column(words, state.lang),
        languages: words.lang.map((lang, n) => ({ lang: String(lang), name: String(words.named[n]) })),
        example: String(sessionLink('', EXAMPLE, state.lang).link),
    };
}

/** @param {boolean} on */
const flag = (on) => String(on);
/**
 * The lesson's modes, which stand from the start, to be chosen before the
 * values are typed, and its full screen, once there is a lesson to show.
 * @param {State} state
 * @returns {Record<'guess' | 'build' | 'fullscreen', Control>}
 */
export const modesShown = (state) => ({
    guess: { ariaPressed: flag(state.guessing) }, build: { ariaPressed: flag(state.building) },
    fullscreen: { ariaPressed: flag(state.fullScreen), hidden: !state.canFullScreen || state.record === null },
});
