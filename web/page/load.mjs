// Runs the page's script, which the page holds packed, as it does its
// program, to stay small: unpacked, then run at once, in a script element of
// its own, so that the first prompt can still be on the page's first frame.
// The element carries the unpacker, which the script takes for what else
// the page holds packed, and the page as it came, before any script changed
// it, which a package of the lesson holds. Where it cannot run, the guard is told the error
// itself: of a page opened from disk, a browser may tell it only "Script
// error.".
import { unpacker } from '../run/unpack.mjs';

/** @typedef {HTMLScriptElement & { unpack: ReturnType<typeof unpacker>, source: Element }} Loaded */

/** @param {string} id */
const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

try {
    const unpack = unpacker(element('unpack').textContent ?? '');
    const source = /** @type {Element} */ (document.documentElement.cloneNode(true));
    /** @type {Loaded} */
    const script = Object.assign(document.createElement('script'), { unpack, source });
    script.textContent = new TextDecoder().decode(unpack(element('page')));
    document.body.append(script);
} catch (error) {
    dispatchEvent(new ErrorEvent('error', { error, message: String(error) }));
    throw error;
}
