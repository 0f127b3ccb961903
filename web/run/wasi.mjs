// The six WASI calls that beadsort imports, for a page. Standard input comes
// from an input, and standard output and standard error go to write. The
// module is built with Asyncify, so a read with nothing typed yet unwinds to
// here, waits, and rewinds into the read once there is input. The module
// keeps the unwound stack in room of its own, which it exports. Whoever
// runs the module makes its instance, with these imports among its own.

const SUCCESS = 0;
const BADF = 8;
const SPIPE = 70;
const CHARACTER_DEVICE = 2;
const UNWINDING = 1;
const REWINDING = 2;
// Past this long without a wait, a read waits anyway, for the page's sake.
const BUSY_MS = 8;

class Exit {
    /** @param {number} status */
    constructor(status) {
        this.status = status;
    }
}

/**
 * What the program's module exports: its memory, its start, Asyncify's
 * calls, and the room where its stack is kept while it waits.
 * @typedef {{ memory: WebAssembly.Memory, _start(): void, asyncify_get_state(): number,
 *     asyncify_start_unwind(at: number): void, asyncify_stop_unwind(): void,
 *     asyncify_start_rewind(at: number): void, asyncify_stop_rewind(): void,
 *     beadsort_asyncify_data: WebAssembly.Global }} Exports
 */

/**
 * The calls for one run on the input, which gives expect(), wait()
 * and read(max), and write(fd, bytes); start(instance) runs the instance
 * made with them, and resolves to the exit status. Up to the first wait
 * for input, it runs before it returns.
 * @param {{ expect(): boolean, wait(): Promise<void>, read(max: number): Uint8Array }} input
 * @param {(fd: number, bytes: Uint8Array) => void} write
 */
export function wasi(input, write) {
    /** @type {Exports} */
    let exports;
    /** @type {Promise<void> | null} */
    let waiting = null;
    let busySince = performance.now();
    const memory = () => new DataView(exports.memory.buffer);
    /** @param {number} iovs @param {number} count */
    const buffers = (iovs, count) => {
        const view = memory();
        return Array.from({ length: count }, (_, i) => {
            const at = iovs + 8 * i;
            return new Uint8Array(exports.memory.buffer, view.getUint32(at, true), view.getUint32(at + 4, true));
        });
    };

    const calls = {
        /** @param {number} fd @param {number} iovs @param {number} count @param {number} read */
        fd_read(fd, iovs, count, read) {
            if (fd !== 0) {
                return BADF;
            }
            if (exports.asyncify_get_state() === REWINDING) {
                exports.asyncify_stop_rewind();
                busySince = performance.now();
            } else if (!input.expect() || performance.now() - busySince > BUSY_MS) {
                waiting = input.wait();
                exports.asyncify_start_unwind(exports.beadsort_asyncify_data.value);
                return SUCCESS;
            }
            // As a terminal does, a read takes what was sent at once, a line
            // at most; nothing at the end of the input.
            let total = 0;
            for (const buffer of buffers(iovs, count)) {
                const bytes = input.read(buffer.length);
                buffer.set(bytes);
                total += bytes.length;
                if (bytes.length < buffer.length) {
                    break;
                }
            }
            memory().setUint32(read, total, true);
            return SUCCESS;
        },
        /** @param {number} fd @param {number} iovs @param {number} count @param {number} written */
        fd_write(fd, iovs, count, written) {
            if (fd !== 1 && fd !== 2) {
                return BADF;
            }
            let total = 0;
            for (const buffer of buffers(iovs, count)) {
                write(fd, buffer.slice());
                total += buffer.length;
            }
            memory().setUint32(written, total, true);
            return SUCCESS;
        },
        // The three streams are a terminal: a character device that cannot
        // seek, so that the C library buffers output by lines.
        /** @param {number} fd @param {number} stat */
        fd_fdstat_get(fd, stat) {
            if (fd > 2) {
                return BADF;
            }
            const view = memory();
            view.setUint8(stat, CHARACTER_DEVICE);
            view.setUint16(stat + 2, 0, true);
            view.setBigUint64(stat + 8, 0n, true);
            view.setBigUint64(stat + 16, 0n, true);
            return SUCCESS;
        },
        fd_seek: () => SPIPE,
        fd_close: () => SUCCESS,
        /** @param {number} status */
        proc_exit(status) {
            throw new Exit(status);
        },
    };

    /** @param {WebAssembly.Instance} instance */
    async function start(instance) {
        exports = /** @type {Exports} */ (/** @type {unknown} */ (instance.exports));
        for (;;) {
            try {
                exports._start();
            } catch (error) {
                if (error instanceof Exit) {
                    return error.status;
                }
                throw error;
            }
            if (exports.asyncify_get_state() !== UNWINDING) {
                return 0;
            }
            exports.asyncify_stop_unwind();
            await waiting;
            exports.asyncify_start_rewind(exports.beadsort_asyncify_data.value);
        }
    }

    return { imports: { wasi_snapshot_preview1: calls }, start };
}
