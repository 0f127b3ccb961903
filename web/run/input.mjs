// What the program reads, as a terminal's line discipline gives it: the
// bytes sent and not yet read, and the end of the input; lines to type for
// the user, a link's or a paste's, one each time the program waits, as if
// typed then; and the session's lines, each as it was sent. Enter sends a
// line; Ctrl+D sends what is typed without a line break, or ends the input
// on an empty line. It knows no screen: it hands each line it sends to
// sent(line, lines), and tells reading(true) when the program waits with
// nothing to read, and reading(false) when it has something.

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

// Ctrl+D is the key that a Latin layout calls D, wherever it is; on a layout
// without Latin letters, such as the Greek one, it is the key where D is.
/** @param {KeyboardEvent} key */
const isD = (key) => key.key.toLowerCase() === 'd' || (key.code === 'KeyD' && !/^[a-z]$/i.test(key.key));

/**
 * @typedef {{ sent(line: string, lines: string[]): void, reading(waiting: boolean): void }} Told
 *   what the input tells as it goes
 */

export class Input {
    // The session's lines, as sent, a line sent without a line break too.
    /** @type {string[]} */
    lines = [];
    /** @type {Uint8Array[]} */
    #sent = [];
    /** @type {string[]} */
    #typing;
    #ended = false;
    #closed = false;
    /** @type {(() => void) | null} */
    #wake = null;

    /**
     * @param {readonly string[]} typing  lines to type as the program waits
     * @param {Told} told
     */
    constructor(typing, { sent, reading }) {
        this.#typing = [...typing];
        this.sent = sent;
        this.reading = reading;
    }

    // Whether a read would get something: bytes, or the end of the input.
    ready() {
        return !this.#closed && (this.#sent.length > 0 || this.#ended);
    }

    // Resolves once a read would get something; on the next turn of the
    // event loop where one would already, so that a program that always has
    // input still lets the page run. Once closed, never.
    /** @returns {Promise<void>} */
    wait() {
        if (this.ready() || this.type()) {
            return new Promise((resolve) => nextTurn(() => this.#closed || resolve()));
        }
        /** @type {Promise<void>} */
        const woken = new Promise((resolve) => {
            this.#wake = this.#closed ? null : resolve;
        });
        if (!this.#closed) {
            this.reading(true);
        }
        return woken;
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

    // Lines to type, after those that wait to be typed already; the first
    // at once where the program waits for it.
    /** @param {string[]} lines */
    #queue(lines) {
        this.#typing.push(...lines);
        if (this.#wake !== null) {
            this.type();
        }
    }

    // Types the next line to type, as the program is about to wait for it:
    // whether there was one.
    type() {
        const line = this.#typing.shift();
        if (line !== undefined) {
            this.send(line, true);
        }
        return line !== undefined;
    }

    // Sends a line, with a line break or without, and keeps it as a line of
    // the session; nothing once the input has ended.
    /** @param {string} text @param {boolean} lineBreak */
    send(text, lineBreak) {
        const line = lineBreak ? `${text}\n` : text;
        if (this.#ended || this.#closed || line === '') {
            return;
        }
        this.lines.push(text);
        this.#sent.push(encoder.encode(line));
        this.sent(line, this.lines);
        this.#wakeReader();
    }

    // Ends the input, sending first what is typed.
    /** @param {string} typed */
    end(typed) {
        this.send(typed, false);
        this.#ended = true;
        this.#wakeReader();
    }

    // How many lines to type are left.
    get untyped() {
        return this.#typing.length;
    }

    // The run is over: its wait never ends, and nothing more is sent.
    close() {
        this.#closed = true;
        this.#wake = null;
    }

    // A key pressed in the field where typed is typed: whether it sent the
    // line, or ended the input.
    /** @param {KeyboardEvent} key @param {string} typed */
    press(key, typed) {
        // Safari's Enter that commits an input method's text says so only by
        // its key code.
        if (key.isComposing || key.keyCode === 229) {
            return false;
        }
        if (key.key === 'Enter' && this.#typing.length > 0) {
            this.#queue([typed]);
        } else if (key.key === 'Enter') {
            this.send(typed, true);
        } else if (key.ctrlKey && !key.altKey && !key.metaKey && isD(key)) {
            if (typed === '') {
                this.end('');
            } else {
                this.send(typed, false);
            }
        } else {
            return false;
        }
        return true;
    }

    // Text put into the field at once, pasted or dropped, where before and
    // after are what is typed around it: every line but the last is typed,
    // as if typed there, one each time the program waits, as a link's are.
    // Returns what stays typed, or null where the text has no line break
    // and goes in as it is.
    /** @param {string} text @param {string} before @param {string} after */
    insert(text, before, after) {
        const lines = text.split(/\r\n|\r|\n/);
        if (lines.length === 1) {
            return null;
        }
        this.#queue([before + lines[0], ...lines.slice(1, -1)]);
        return lines.at(-1) + after;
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
