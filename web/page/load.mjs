// Runs the page's script, which the page holds packed, as it does its
// program, to stay small: unpacked, then run at once, in a script element of
// its own, so that the first prompt can still be on the page's first frame.
// The element carries the unpacker, which the script takes for what else
// the page holds packed. Where it cannot run, the guard is told the error
// itself: of a page opened from disk, a browser may tell it only "Script
// error.".
import { unpacker } from '../run/unpack.mjs';

/** @typedef {HTMLScriptElement & { unpack: ReturnType<typeof unpacker> }} Loaded */

/** @param {string} id */
const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

try {
    const unpack = unpacker(element('unpack').textContent ?? '');
    /** @type {Loaded} */
    const script = Object.assign(document.createElement('script'), { unpack });
    script.textContent = new TextDecoder().decode(unpack(element('page')));
    document.body.append(script);
} catch (error) {
    dispatchEvent(new ErrorEvent('error', { error, message: String(error) }));
    throw error;
}
