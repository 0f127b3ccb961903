// The page holds its program, and the source of its sort, packed, as raw
// DEFLATE, to stay small; a WebAssembly module of its own unpacks them, at
// once. Bytes stand in the page as text, five characters for every four
// bytes: base 85, of printable ASCII but "<", which could end the element
// that holds them.

const DIGITS = '!#$%&()*+,-./0123456789:;=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~';
const BASE = 85;
const PAGE_BYTES = 65536;

/**
 * The text for these bytes: each four as five digits, the first the most
 * significant; the last one to three as one digit more than they are.
 * @param {Uint8Array} bytes
 */
export function encode85(bytes) {
    let text = '';
    for (let at = 0; at < bytes.length; at += 4) {
        const group = bytes.subarray(at, at + 4);
        let value = [0, 1, 2, 3].reduce((sum, n) => sum * 256 + (group[n] ?? 0), 0);
        const digits = Array(5);
        for (let n = 4; n >= 0; n -= 1) {
            digits[n] = DIGITS[value % BASE];
            value = Math.floor(value / BASE);
        }
        text += digits.slice(0, group.length + 1).join('');
    }
    return text;
}

/**
 * The bytes of such a text; a last group short of five digits is filled
 * out with the highest, and gives one byte fewer than it has digits.
 * @param {string} text
 */
export function decode85(text) {
    const values = new Uint8Array(128);
    for (let n = 0; n < BASE; n += 1) {
        values[DIGITS.charCodeAt(n)] = n;
    }
    const bytes = new Uint8Array(Math.ceil(text.length / 5) * 4);
    for (let at = 0; at < text.length; at += 5) {
        let value = 0;
        for (let n = at; n < at + 5; n += 1) {
            value = value * BASE + (n < text.length ? values[text.charCodeAt(n)] : BASE - 1);
        }
        for (let n = 3; n >= 0; n -= 1) {
            bytes[at / 5 * 4 + n] = value % 256;
            value = Math.floor(value / 256);
        }
    }
    const short = text.length % 5;
    return bytes.subarray(0, bytes.length - (short === 0 ? 0 : 5 - short));
}

/**
 * With the unpacking module, as text: unpack(element) gives the bytes that
 * an element of the page holds packed, its text being their base 85 and
 * its data-size how many they are unpacked; or throws.
 * @param {string} module
 * @returns {(element: { textContent: string | null, dataset: DOMStringMap }) => Uint8Array<ArrayBuffer>}
 */
export function unpacker(module) {
    const { exports } = new WebAssembly.Instance(new WebAssembly.Module(decode85(module)));
    const { memory, inflate } = /** @type {{ memory: WebAssembly.Memory, inflate: Function }} */ (exports);
    const start = /** @type {WebAssembly.Global} */ (exports.__heap_base).value;
    return ({ textContent, dataset }) => {
        const packed = decode85(textContent ?? '');
        const size = Number(dataset.size);
        const to = start + packed.length;
        const short = to + size - memory.buffer.byteLength;
        if (short > 0) {
            memory.grow(Math.ceil(short / PAGE_BYTES));
        }
        new Uint8Array(memory.buffer).set(packed, start);
        if (inflate(start, packed.length, to, size) !== size) {
            throw new Error(`packed data that does not unpack to ${size} bytes`);
        }
        return new Uint8Array(memory.buffer, to, size).slice();
    };
}
