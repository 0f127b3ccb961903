// A link that types a session: the page's address, with the session's lines
// in its fragment, each percent-encoded and joined by commas, so that any
// line, a comma or a space in it too, comes back as it was typed.

/** @typedef {import('./update.mjs').Notice} Notice */

// Longer than this, a fragment is taken for a mistake, not a session.
export const MAX_BYTES = 4096;

/**
 * The lines of the fragment ('#' and what follows, or nothing); or why it
 * types none.
 * @param {string} fragment
 * @returns {{ lines: string[], why?: undefined } | { lines?: undefined, why: Notice }}
 */
export function linkedLines(fragment) {
    const text = fragment.replace(/^#/, '');
    if (text === '') {
        return { lines: [] };
    }
    const bytes = new TextEncoder().encode(text).length;
    if (bytes > MAX_BYTES) {
        return { why: { said: 'long link', bytes } };
    }
    try {
        return { lines: text.split(',').map(decodeURIComponent) };
    } catch {
        return { why: { said: 'unreadable link' } };
    }
}

/**
 * The address that opens the same session: the page's, with those lines,
 * or with none; or why there is none, where it would be too long to type.
 * @param {string} page
 * @param {string[]} lines
 * @returns {{ link: string, why?: undefined } | { link?: undefined, why: Notice }}
 */
export function sessionLink(page, lines) {
    const fragment = lines.map(encodeURIComponent).join(',');
    if (fragment.length > MAX_BYTES) {
        return { why: { said: 'long session', bytes: fragment.length } };
    }
    return { link: lines.length === 0 ? page : `${page}#${fragment}` };
}
