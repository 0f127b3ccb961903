// An element of the figures, drawn where its custom properties place it:
// a rod, a bead, a rod to build on; its style does the rest.

/**
 * @param {string} name  its class
 * @param {Record<string, string | number>} properties  each set as --name
 */
export function place(name, properties = {}) {
    const element = document.createElement('i');
    element.className = name;
    for (const [property, value] of Object.entries(properties)) {
        element.style.setProperty(`--${property}`, String(value));
    }
    return element;
}
