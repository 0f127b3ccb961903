// The program's standard input, as a terminal's line discipline gives it:
// the bytes sent and not yet read, and the end of the input. What to send,
// and when, is the page's to decide: the input tells reading(true) when the
// program is about to wait with nothing to read, so that a line can be sent
// at once, and reading(false) when a wait ends.

const encoder = new TextEncoder();
// Calls then on the next turn of the event loop, as a message gives it: a
// timer's waits 4 ms once nested, a long while for each of many lines
// typed. A port closed holds no process open.
/** @param {() => void} then */
function nextTurn(then) {
    const { port1, port2 } = new MessageChannel();
    port1.onmessage = () => {
        port1.close();
        then();
    };
    port2.postMessage(null);
}

export class Input {
    /** @type {Uint8Array[]} */
    #sent = [];
    #ended = false;
    #closed = false;
    /** @type {(() => void) | null} */
    #wake = null;

    /** @param {(waiting: boolean) => void} reading  told as the program waits, and as a wait ends */
    constructor(reading) {
        this.reading = reading;
    }

    // Whether a read would get something: bytes, or the end of the input.
    ready() {
        return !this.#closed && (this.#sent.length > 0 || this.#ended);
    }

    // The program is about to wait: the page is told, and may send a line
    // at once. Whether a read would now get something.
    expect() {
        if (!this.ready() && !this.#closed) {
            this.reading(true);
        }
        return this.ready();
    }

    // Resolves once a read would get something; on the next turn of the
    // event loop where one would already, so that a program that always has
    // input still lets the page run. Once closed, never.
    /** @returns {Promise<void>} */
    wait() {
        if (this.ready()) {
            return new Promise((resolve) => nextTurn(() => this.#closed || resolve()));
        }
        return new Promise((resolve) => {
            this.#wake = this.#closed ? null : resolve;
        });
    }

    // At most max bytes of what was sent first; none at the end of the input.
    /** @param {number} max */
    read(max) {
        if (this.#sent.length === 0) {
            return new Uint8Array(0);
        }
        const first = this.#sent[0];
        if (first.length <= max) {
            this.#sent.shift();
            return first;
        }
        this.#sent[0] = first.subarray(max);
        return first.subarray(0, max);
    }

    // Text to read; nothing once the input has ended.
    /** @param {string} text */
    send(text) {
        if (!this.#ended && !this.#closed && text !== '') {
            this.#sent.push(encoder.encode(text));
            this.#wakeReader();
        }
    }

    // Ends the input.
    end() {
        this.#ended = true;
        this.#wakeReader();
    }

    // The run is over: its wait never ends, and nothing more is read.
    close() {
        this.#closed = true;
        this.#wake = null;
    }

    #wakeReader() {
        const wake = this.#wake;
        if (wake !== null) {
            this.#wake = null;
            this.reading(false);
            wake();
        }
    }
}
