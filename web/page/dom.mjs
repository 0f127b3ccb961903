// What the views do alike to the page: find an element, make one placed by
// its custom properties, and write text, or a field's value, only where it
// differs.

/**
 * The first element within that the selector finds, which the page holds.
 * @template {HTMLElement} [E=HTMLElement]
 * @param {ParentNode} within
 * @param {string} selector
 * @returns {E}
 */
export const find = (within, selector) => /** @type {E} */ (within.querySelector(selector));

/**
 * An element of the figures, drawn where its custom properties place it:
 * a rod, a bead, a rod to build on; its style does the rest.
 * @param {string} name  its class
 * @param {Record<string, string | number>} properties  each set as --name
 */
export function positioned(name, properties = {}) {
    const element = document.createElement('i');
    element.className = name;
    for (const [property, value] of Object.entries(properties)) {
        element.style.setProperty(`--${property}`, String(value));
    }
    return element;
}

/**
 * Text written into an element only where it differs from the text there,
 * so that a screen reader hears each piece once, and nothing unchanged is
 * laid out again.
 * @param {Element} element
 * @param {string | null} text  none, where null
 */
export function write(element, text) {
    if (element.textContent !== (text ?? '')) {
        element.textContent = text;
    }
}

/**
 * A field's value, written only where it differs from what the core holds,
 * so that what is being typed stays as it is, caret and all.
 * @param {HTMLInputElement | HTMLTextAreaElement} field
 * @param {string} text
 */
export function fill(field, text) {
    if (field.value !== text) {
        field.value = text;
    }
}
