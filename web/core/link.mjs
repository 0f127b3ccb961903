// A link that types a session: the page's address, with the session's lines
// in its fragment, each percent-encoded and joined by commas, so that any
// line, a comma or a space in it too, comes back as it was typed; after
// the language and the modes that it names, each followed by a colon,
// which no line can hold as it is: #en:build:12,34,5.
import { LANGUAGES } from './words.mjs';

/**
 * @typedef {import('./state.mjs').Notice} Notice
 * @typedef {import('./words.mjs').Language} Language
 * @typedef {'guess' | 'build'} Mode  guessing first, building first
 */

// Longer than this, a fragment is taken for a mistake, not a session.
export const MAX_BYTES = 4096;
/** @type {Mode[]} */
export const MODES = ['guess', 'build'];
const NAMED = new RegExp(`^#?(?:(?:${[...LANGUAGES, ...MODES].join('|')}):)*`);

/**
 * The lines of the fragment ('#' and what follows, or nothing), and the
 * language and modes it names; or why it types none.
 * @param {string} fragment
 * @returns {{ lang: Language | null, modes: Mode[] } & ({ lines: string[], why?: undefined }
 *     | { lines?: undefined, why: Notice })}
 */
export function linkedLines(fragment) {
    const [named] = /** @type {RegExpExecArray} */ (NAMED.exec(fragment));
    const names = named.replace(/^#/, '').split(':');
    const lang = /** @type {Language | undefined} */ (names.findLast((name) => LANGUAGES.includes(/** @type {Language} */ (name))));
    const modes = MODES.filter((mode) => names.includes(mode));
    const text = fragment.slice(named.length);
    if (text === '') {
        return { lines: [], lang: lang ?? null, modes };
    }
    const bytes = new TextEncoder().encode(text).length;
    if (bytes > MAX_BYTES) {
        return { lang: lang ?? null, modes, why: { said: 'long link', bytes } };
    }
    try {
        return { lines: text.split(',').map(decodeURIComponent), lang: lang ?? null, modes };
    } catch {
        return { lang: lang ?? null, modes, why: { said: 'unreadable link' } };
    }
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
        return { why: { said: 'long session', bytes: fragment.length } };
    }
    const named = [...lang === null ? [] : [lang], ...modes].map((name) => `${name}:`).join('');
    return { link: lines.length === 0 && named === '' ? page : `${page}#${named}${fragment}` };
}
