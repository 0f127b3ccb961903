// Text written into an element only where it differs from the text there,
// so that a screen reader hears each piece once, and nothing unchanged is
// laid out again.

/**
 * @param {Element} element
 * @param {string | null} text  none, where null
 */
export function write(element, text) {
    if (element.textContent !== (text ?? '')) {
        element.textContent = text;
    }
}
