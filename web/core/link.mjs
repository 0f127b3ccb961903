// A link that types a session: the page's address, with the session's lines
// in its fragment, each percent-encoded and joined by commas, so that any
// line, a comma or a space in it too, comes back as it was typed; after
// the language and a colon, where it names one, which no line can hold as
// it is: #en:12,34,5.
import { LANGUAGES } from './words.mjs';

/**
 * @typedef {import('./update.mjs').Notice} Notice
 * @typedef {import('./words.mjs').Language} Language
 */

// Longer than this, a fragment is taken for a mistake, not a session.
export const MAX_BYTES = 4096;

/**
 * The lines of the fragment ('#' and what follows, or nothing), and the
 * language it names; or why it types none.
 * @param {string} fragment
 * @returns {{ lines: string[], lang: Language | null, why?: undefined } | { lines?: undefined, lang: Language | null, why: Notice }}
 */
export function linkedLines(fragment) {
    const [named, known] = new RegExp(`^#?(?:(${LANGUAGES.join('|')}):)?`).exec(fragment) ?? [''];
    const lang = /** @type {Language | undefined} */ (known) ?? null;
    const text = fragment.slice(named.length);
    if (text === '') {
        return { lines: [], lang };
    }
    const bytes = new TextEncoder().encode(text).length;
    if (bytes > MAX_BYTES) {
        return { lang, why: { said: 'long link', bytes } };
    }
    try {
        return { lines: text.split(',').map(decodeURIComponent), lang };
    } catch {
        return { lang, why: { said: 'unreadable link' } };
    }
}

/**
 * The address that opens the same session: the page's, with those lines,
 * or with none, in that language, where one is named; or why there is
 * none, where it would be too long to type.
 * @param {string} page
 * @param {string[]} lines
 * @param {Language | null} lang
 * @returns {{ link: string, why?: undefined } | { link?: undefined, why: Notice }}
 */
export function sessionLink(page, lines, lang = null) {
    const fragment = lines.map(encodeURIComponent).join(',');
    if (fragment.length > MAX_BYTES) {
        return { why: { said: 'long session', bytes: fragment.length } };
    }
    return { link: lines.length === 0 && lang === null ? page : `${page}#${lang === null ? '' : `${lang}:`}${fragment}` };
}
