// The page holds its script, its program, its style and words, and the
// source of its sort, packed, as raw DEFLATE in base 85, to stay small; a
// WebAssembly module of its own, held as base64, which the browser decodes
// itself, unpacks them, at once.

// Where the browser has it, its own decoder of base64, which the language
// gained after the checker's library.
const decoded = /** @type {{ fromBase64?: (text: string) => Uint8Array<ArrayBuffer> }} */ (/** @type {unknown} */ (Uint8Array));
const bytes = (/** @type {string} */ base64) => decoded.fromBase64?.(base64) ??
    Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
const PAGE_BYTES = 65536;

/**
 * With the unpacking module, as base64: unpack(element) gives the bytes
 * that an element of the page holds packed, its text being their base 85
 * and its data-size how many they are unpacked; or throws.
 * @param {string} module
 * @returns {(element: { textContent: string | null, dataset: DOMStringMap }) => Uint8Array<ArrayBuffer>}
 */
export function unpacker(module) {
    const { exports } = new WebAssembly.Instance(new WebAssembly.Module(bytes(module)));
    const { memory, unpack } = /** @type {{ memory: WebAssembly.Memory, unpack: Function }} */ (exports);
    const from = /** @type {WebAssembly.Global} */ (exports.__heap_base).value;
    return ({ textContent, dataset }) => {
        const text = textContent ?? '';
        const size = Number(dataset.size);
        // The text is decoded where it lies, and unpacked after it.
        const to = from + text.length;
        const short = to + size - memory.buffer.byteLength;
        if (short > 0) {
            memory.grow(Math.ceil(short / PAGE_BYTES));
        }
        new TextEncoder().encodeInto(text, new Uint8Array(memory.buffer, from, text.length));
        if (unpack(from, text.length, to, size) !== size) {
            throw new Error(`packed data that does not unpack to ${size} bytes`);
        }
        return new Uint8Array(memory.buffer, to, size).slice();
    };
}
