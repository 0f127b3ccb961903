// A link that types a session: the page's address, with the session's lines
// in its fragment, each percent-encoded and joined by commas, so that any
// line, a comma or a space in it too, comes back as it was typed; after
// the language and the modes that it names, each followed by a colon,
// which no line can hold as it is: #en:build:12,34,5. The address shown
// follows the session, as long as a link can hold it.

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./change.mjs').Change} Change
 * @typedef {import('./session.mjs').Notice} Notice
 * @typedef {import('./words.mjs').Language} Language
 * @typedef {'guess' | 'build'} Mode  guessing first, building first
 */

// Longer than this, a fragment is taken for a mistake, not a session.
export const MAX_BYTES = 4096;
/** @type {Mode[]} */
const MODES = ['guess', 'build'];

/**
 * The lines of the fragment ('#' and what follows, or nothing), and the
 * language, of those the page speaks, and the modes that it names; or why
 * it types none.
 * @param {string} fragment
 * @param {readonly (Language | null)[]} languages
 * @returns {{ lang: Language | null, modes: Mode[] } & ({ lines: string[], why?: undefined }
 *     | { lines?: undefined, why: Notice })}
 */
export function linkedLines(fragment, languages) {
    const [named] = /** @type {RegExpExecArray} */ (new RegExp(`^#?(?:(?:${[...languages, ...MODES].join('|')}):)*`).exec(fragment));
    const names = named.replace(/^#/, '').split(':');
    const lang = names.findLast((name) => name !== '' && languages.includes(name)) ?? null;
    const modes = MODES.filter((mode) => names.includes(mode));
    const text = fragment.slice(named.length);
    if (text === '') {
        return { lines: [], lang, modes };
    }
    const bytes = new TextEncoder().encode(text).length;
    if (bytes > MAX_BYTES) {
        return { lang, modes, why: { type: 'long link', bytes } };
    }
    try {
        return { lines: text.split(',').map(decodeURIComponent), lang, modes };
    } catch {
        return { lang, modes, why: { type: 'unreadable link' } };
    }
}

/**
 * The lines and modes of the lesson that a page was packaged with, from
 * the fragment that it keeps; none where it holds no session.
 * @param {string} fragment
 * @param {readonly (Language | null)[]} languages
 */
export function linkedLesson(fragment, languages) {
    const { lines, modes } = linkedLines(fragment, languages);
    return lines === undefined ? null : { lines, modes };
}

/**
 * The address that opens the same session: the page's, with those lines,
 * or with none, in that language and those modes, where they are named; or
 * why there is none, where it would be too long to type.
 * @param {string} page
 * @param {string[]} lines
 * @param {Language | null} lang
 * @param {Mode[]} modes
 * @returns {{ link: string, why?: undefined } | { link?: undefined, why: Notice }}
 */
export function sessionLink(page, lines, lang = null, modes = []) {
    const fragment = lines.map(encodeURIComponent).join(',');
    if (fragment.length > MAX_BYTES) {
        return { why: { type: 'long session', bytes: fragment.length } };
    }
    const named = [...lang === null ? [] : [lang], ...modes].map((name) => `${name}:`).join('');
    return { link: lines.length === 0 && named === '' ? page : `${page}#${named}${fragment}` };
}

/**
 * The modes that the learner chose, which a link to the session names.
 * @param {State} state
 * @returns {Mode[]}
 */
export const modes = (state) => MODES.filter((mode) => (mode === 'guess' ? state.guessing : state.building));

/**
 * The session's link, in the language it is read in and the modes chosen,
 * which a link shared and an embed code give; or why there is none.
 * @param {State} state
 */
export const linked = (state) => sessionLink(state.page, state.lines, state.lang, modes(state));

/**
 * The address follows the session's lines, in the language where one was
 * chosen and the modes, as long as a link can hold them; once it cannot,
 * the session only grows.
 * @param {State} state
 * @returns {Change | undefined}
 */
export function follow(state) {
    const { link } = state.long ? {} : sessionLink(state.page, state.lines, state.chosen ? state.lang : null, modes(state));
    if (link === undefined) {
        return { long: true };
    }
    return link === state.address ? undefined : { address: link, commands: [{ type: 'address', address: link }] };
}
