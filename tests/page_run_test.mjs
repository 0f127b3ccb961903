// The page's build of the program under Node, run as the page runs it, with
// no browser: the transcripts, and the record of what its sort told; the
// WASI calls one by one on a fake instance; the input's reads; and the
// unpacking of what the page holds packed.
//   node page_run_test.mjs PAGE_MODULE TRANSCRIPTS UNPACK_MODULE
import { randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deflateRawSync } from 'node:zlib';
import { Input } from '../web/run/input.mjs';
import { run, texts } from '../web/run/run.mjs';
import { wasi } from '../web/run/wasi.mjs';
import { encode85 } from '../web/pack/base85.mjs';
import { unpacker } from '../web/run/unpack.mjs';

/** @typedef {import('../web/run/record.mjs').RunRecord} RunRecord */

const [file, transcripts, unpacking] = process.argv.slice(2);
const module = new WebAssembly.Module(readFileSync(file));
/** @param {string} name @param {string} ending */
const transcript = (name, ending) => {
    try {
        return readFileSync(`${transcripts}/${name}.${ending}`, 'utf8');
    } catch {
        return '';
    }
};

// Runs the program on text, sent a piece of so many characters each time
// the program waits, then ended; keeps what is written, and counts waits.
/** @param {string} text @param {number} piece */
async function session(text, piece) {
    /** @type {Record<number, string>} */
    const written = { 1: '', 2: '' };
    let at = 0;
    const input = new Input((waiting) => {
        if (waiting && at < text.length) {
            at += piece;
            input.send(text.slice(at - piece, at));
        } else if (waiting) {
            input.end();
        }
    });
    let waits = 0;
    const wait = input.wait.bind(input);
    input.wait = () => {
        waits += 1;
        return wait();
    };
    const { status, record } = await run(module, input, (fd, chunk) => {
        written[fd] += chunk;
    });
    return { status, record, written, waits };
}

// Every transcript that runs without arguments, its input sent whole, a few
// characters at a time, or one at a time: each wait unwinds the stack into
// the module's own room and brings it back, and the room must never fill.
// Where the program sorted, the record holds the report's values, and each
// turn of the sort's loops as the algorithm has it: on rod j, a bead from
// each value above j, and the pile so far; then that pile, each row's
// threshold, whether the pile reaches it, and the row's count so far. On
// each rod, the beads land on the rows that its pile reaches, from the top
// one down, in the order the values were entered.
for (const name of ['example-session', 'element-4-rejected', 'not-numbers', 'one-line', 'early-end', 'empty']) {
    for (const piece of [1 << 20, 3, 1]) {
        test(`${name}, sent ${piece} characters at a time`, async () => {
            const { status, record, written } = await session(transcript(name, 'in'), piece);
            assert.deepEqual([written[1], written[2], status],
                             [transcript(name, 'out'), transcript(name, 'err'), transcript(name, 'err') ? 1 : 0]);
            const report = [...transcript(name, 'out').matchAll(/ίσο με (\d+) \n/g)].map((line) => Number(line[1]));
            if (report.length === 0) {
                assert.equal(record, null);
                return;
            }
            // A report is told only where the program sorted, which leaves a record.
            const { entered, sorted, piles, steps, beads } = /** @type {RunRecord} */ (record);
            assert.deepEqual(sorted, report);
            const count = (/** @type {number} */ j) => entered.filter((v) => v > j).length;
            assert.deepEqual(steps.map(({ type, j, pile, turns }) => [type, j, pile, turns]), [
                ...piles.map((_, j) => ['drop', j, count(j), entered.map((v, i) => ({
                    i, bead: v > j, pile: entered.slice(0, i + 1).filter((u) => u > j).length }))]),
                ...piles.map((_, j) => ['rows', j, count(j), sorted.map((b, k) => ({
                    k, pile: count(j), threshold: 10 - k, reached: count(j) >= 10 - k, counter: Math.min(b, j + 1) }))]),
            ]);
            assert.deepEqual(piles, piles.map((_, j) => count(j)));
            for (const [j, pile] of piles.entries()) {
                const on = beads.filter((bead) => bead.j === j);
                assert.deepEqual(on.map((bead) => [bead.from, bead.to]), entered.flatMap((v, i) => (v > j ? [i] : []))
                    .map((i, p) => [i, 10 - pile + p]), `rod ${j}`);
            }
        });
    }
}

// Lines sent together, as a paste sends them, each its own piece: lines
// about the C library's read of 1,024 bytes, a value at each one's end,
// and lines of one value only. The report is the values in order.
const ten = Array.from({ length: 10 }, (_, n) => String(n + 1));
const together = [
    ...[1023, 1024, 1025].map((bytes) => [`a line of ${bytes} bytes`, [`${' '.repeat(bytes - 2)}5`, ...ten],
                                          [1, 2, 3, 4, 5, 5, 6, 7, 8, 9]]),
    ['all 0', Array(10).fill('0'), Array(10).fill(0)],
    ['all 50', Array(10).fill('50'), Array(10).fill(50)],
];
for (const [what, lines, sorted] of together) {
    test(`sent together: ${what}`, async () => {
        let report = '';
        const input = new Input((waiting) => waiting && input.end());
        for (const line of lines) {
            input.send(`${line}\n`);
        }
        const { status, record } = await run(module, input, (fd, text) => {
            report += text;
        });
        assert.deepEqual([status, record?.sorted, [...report.matchAll(/ίσο με (\d+) \n/g)].map((line) => Number(line[1]))],
                         [0, sorted, sorted]);
    });
}

test('a read that is always ready still yields to the page, now and then', async () => {
    // A wait that the page would not see is no wait: each one counts only
    // once a turn of the event loop has passed.
    let turns = 0;
    const turning = setInterval(() => {
        turns += 1;
    });
    const { status, waits } = await session(`${'51\n'.repeat(20000)}1 2 3 4 5 6 7 8 9 10\n`, 1 << 30);
    clearInterval(turning);
    assert.equal(status, 0);
    assert.ok(waits > 2 && turns > 2, `${waits} waits, ${turns} turns of the event loop`);
});

test("Asyncify's room lies below the heap", () => {
    const anything = new Proxy({}, { get: () => () => 0 });
    const instance = new WebAssembly.Instance(module, new Proxy({}, { get: () => anything }));
    const { beadsort_asyncify_data: data, __heap_base: heap, memory } =
        /** @type {{ beadsort_asyncify_data: WebAssembly.Global, __heap_base: WebAssembly.Global, memory: WebAssembly.Memory }} */
        (instance.exports);
    const [next, end] = new Uint32Array(memory.buffer, data.value, 2);
    assert.equal(next, data.value + 8);
    assert.ok(end > next && end <= heap.value, `room ${next}..${end}, heap from ${heap.value}`);
});

// Each WASI call, made by a module of the test's own with memory of its own.
test('each WASI call', async () => {
    const memory = new WebAssembly.Memory({ initial: 1 });
    const view = new DataView(memory.buffer);
    const bytes = new Uint8Array(memory.buffer);
    // One buffer at 64 of "Ωx", described at 16.
    bytes.set(new TextEncoder().encode('Ωx'), 64);
    view.setUint32(16, 64, true);
    view.setUint32(20, 3, true);
    const input = new Input(() => {});
    input.send('ab');
    /** @type {[number, string][]} */
    const written = [];
    const calls = wasi(input, (fd, data) => written.push([fd, new TextDecoder().decode(data)]));
    // The calls as the module makes them, each with all of WASI's arguments.
    /**
     * @type {{ fd_write(fd: number, iovs: number, count: number, written: number): number,
     *     fd_read(fd: number, iovs: number, count: number, read: number): number,
     *     fd_fdstat_get(fd: number, stat: number): number, fd_close(fd: number): number,
     *     fd_seek(fd: number, offset: bigint, whence: number, at: number): number, proc_exit(status: number): void }}
     */
    const call = calls.imports.wasi_snapshot_preview1;
    /** @type {[string, () => number, number, (() => number)?, number?][]} */
    const rows = [
        ['fd_write to standard output', () => call.fd_write(1, 16, 1, 32), 0, () => view.getUint32(32, true), 3],
        ['fd_write to standard error', () => call.fd_write(2, 16, 1, 32), 0, () => view.getUint32(32, true), 3],
        ['fd_write elsewhere', () => call.fd_write(3, 16, 1, 32), 8],
        ['fd_read from standard input', () => call.fd_read(0, 16, 1, 32), 0, () => view.getUint32(32, true), 2],
        ['fd_read from elsewhere', () => call.fd_read(1, 16, 1, 32), 8],
        ['fd_fdstat_get on a stream', () => call.fd_fdstat_get(2, 40), 0, () => view.getUint8(40), 2],
        ['fd_fdstat_get elsewhere', () => call.fd_fdstat_get(3, 40), 8],
        ['fd_seek', () => call.fd_seek(1, 0n, 0, 48), 70],
        ['fd_close', () => call.fd_close(1), 0],
    ];
    /** @type {[unknown[], unknown[]][]} */
    const results = [];
    const exports = {
        memory,
        asyncify_get_state: () => 0,
        _start() {
            for (const [what, make, result, effect, value] of rows) {
                results.push([[what, make(), effect?.()], [what, result, value]]);
            }
            call.proc_exit(3);
        },
    };
    assert.equal(await calls.start({ exports }), 3);
    assert.deepEqual(written, [[1, 'Ωx'], [2, 'Ωx']]);
    assert.equal(new TextDecoder().decode(bytes.subarray(64, 66)), 'ab');
    for (const [got, wanted] of results) {
        assert.deepEqual(got, wanted);
    }
});

test('UTF-8 split anywhere across writes', () => {
    const text = 'Η τιμή 😀 50.\n';
    const bytes = new TextEncoder().encode(text);
    for (let split = 0; split <= bytes.length; split += 1) {
        let shown = '';
        const output = texts((fd, chunk) => {
            shown += fd === 1 ? chunk : '';
        });
        output.write(1, bytes.subarray(0, split));
        output.write(1, bytes.subarray(split));
        output.end();
        assert.equal(shown, text);
    }
});

test('a read takes no more than it asks, and the end of the input once', () => {
    const input = new Input(() => {});
    input.send('12\n');
    assert.deepEqual([...input.read(1), ...input.read(8)], [0x31, 0x32, 0x0a]);
    assert.equal(input.ready(), false);
    input.send('3');
    input.end();
    input.send('4');
    assert.deepEqual([input.ready(), ...input.read(8), input.read(8).length, input.ready()], [true, 0x33, 0, true]);
});

// Raw DEFLATE of every kind of block, as zlib packs it, in base 85, unpacks
// to what was packed: stored (level 0), fixed codes (a short text), dynamic
// codes (the program, and bytes with no pattern), each length of the last
// group of digits. Data cut short, or bigger than said, does not.
const program = readFileSync(file);
const unpack = unpacker(readFileSync(unpacking).toString('base64'));
/** @param {Uint8Array} bytes @returns {Packed} */
const packed = (bytes, level = 9, size = bytes.length) => ({ textContent: encode85(deflateRawSync(bytes, { level })),
                                                             dataset: { size: String(size) } });
/**
 * @typedef {{ textContent: string, dataset: { size: string } }} Packed
 * @typedef {[string, Uint8Array, Packed?] | [string, null, Packed]} Unpacking
 *   what unpacks to the bytes, packed from them where not given; or, with
 *   null, what does not unpack
 */
/** @type {Unpacking[]} */
const unpacks = [
    ['stored', program, packed(program, 0)],
    ['fixed codes', Buffer.from('a bead, a bead, a bead')],
    ['dynamic codes', program],
    ['no pattern, over the memory it starts with', randomBytes(200000)],
    ['nothing', Buffer.alloc(0)],
    ...[1, 2, 3].map((length) => randomBytes(length))
        .map(/** @returns {Unpacking} */ (bytes) => [`${bytes.length} bytes stored`, bytes, packed(bytes, 0)]),
    ['cut short', null, { ...packed(program), textContent: packed(program).textContent.slice(0, 4000) }],
    ['bigger than said', null, packed(program, 9, program.length - 1)],
    ['not base 85', null, { ...packed(program), textContent: `<${packed(program).textContent}` }],
];
for (const [what, bytes, element = packed(/** @type {Uint8Array} */ (bytes))] of unpacks) {
    test(`unpacked: ${what}`, () => {
        if (bytes === null) {
            assert.throws(() => unpack(element), /does not unpack/);
        } else {
            assert.equal(Buffer.compare(unpack(element), bytes), 0);
        }
    });
}
