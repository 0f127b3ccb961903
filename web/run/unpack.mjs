// The page holds its program packed, as raw DEFLATE in base64, to stay
// small; a WebAssembly module of its own unpacks it, at once.

const bytes = (base64) => Uint8Array.fromBase64?.(base64) ?? Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
const PAGE_BYTES = 65536;

// With the unpacking module, given as base64: unpack(element) gives the
// bytes that an element of the page holds packed, its text being their
// base64 and its data-size how many they are unpacked; or throws.
export function unpacker(module) {
    const { exports } = new WebAssembly.Instance(new WebAssembly.Module(bytes(module)));
    return ({ textContent, dataset }) => {
        const packed = bytes(textContent);
        const size = Number(dataset.size);
        const from = exports.__heap_base.value;
        const to = from + packed.length;
        const short = to + size - exports.memory.buffer.byteLength;
        if (short > 0) {
            exports.memory.grow(Math.ceil(short / PAGE_BYTES));
        }
        new Uint8Array(exports.memory.buffer).set(packed, from);
        if (exports.inflate(from, packed.length, to, size) !== size) {
            throw new Error(`packed data that does not unpack to ${size} bytes`);
        }
        return new Uint8Array(exports.memory.buffer, to, size).slice();
    };
}
