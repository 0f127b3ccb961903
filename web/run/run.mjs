// The one way to run the page's build of the program, in the page and under
// Node alike: its instance made with the WASI calls on the input and the
// page's own imports, its output handed to write(fd, text, sorted) as UTF-8
// text, sorted once the program's sort has told its record, so that what
// follows is its report.
// Up to its first wait for input, it runs before it returns. Resolves to the
// exit status, and the record of what its sort told, or null where it did
// not sort.
import { wasi } from './wasi.mjs';
import { recorder } from './record.mjs';

/**
 * @param {WebAssembly.Module} module
 * @param {import('./input.mjs').Input} input
 * @param {(fd: number, text: string, sorted: boolean) => void} write
 */
export async function run(module, input, write) {
    const recording = recorder();
    const output = texts((fd, text) => write(fd, text, recording.record !== null));
    const calls = wasi(input, output.write);
    const instance = new WebAssembly.Instance(module, { ...calls.imports, ...recording.imports });
    recording.watch(instance);
    const status = await calls.start(instance);
    output.end();
    return { status, record: recording.record };
}

// Output as text, however a character's bytes are split across writes.
/** @param {(fd: number, text: string) => void} write */
export function texts(write) {
    /** @type {Record<number, TextDecoder>} */
    const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
    return {
        /** @param {number} fd @param {Uint8Array} bytes */
        write: (fd, bytes) => write(fd, decoders[fd].decode(bytes, { stream: true })),
        end() {
            for (const [fd, decoder] of Object.entries(decoders)) {
                const rest = decoder.decode();
                if (rest !== '') {
                    write(Number(fd), rest);
                }
            }
        },
    };
}
