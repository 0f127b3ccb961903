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

/**
 * Gives an element these words, or none, where they differ from those it
 * has, so that a screen reader hears each once.
 * @param {Element} element
 * @param {[string, string] | null} words
 */
export function say(element, words) {
    if (element.textContent !== (words?.join(' · ') ?? '')) {
        element.replaceChildren(...words === null ? [] : [both(...words)]);
    }
}
