// What the page says in words, Greek then English, each marked with its
// language so that a screen reader speaks it in its own voice.

/** @param {string} greek @param {string} english */
export function both(greek, english) {
    /** @param {string} text @param {string} lang */
    const part = (text, lang) => Object.assign(document.createElement('span'), { textContent: text, lang });
    const said = document.createDocumentFragment();
    said.append(part(greek, 'el'), ' · ', part(english, 'en'));
    return said;
}

// The words that each element was given last.
/** @type {WeakMap<Element, string | null>} */
const given = new WeakMap();
/**
 * Gives an element these words, or none, where they differ from those it
 * has, so that a screen reader hears each once.
 * @param {Element} element
 * @param {[string, string] | null} words
 */
export function say(element, words) {
    const key = words && words.join('\n');
    if (given.get(element) !== key) {
        given.set(element, key);
        element.replaceChildren(...words === null ? [] : [both(...words)]);
    }
}
