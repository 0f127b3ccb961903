// The terminal's screen and its keys: the program's output as text in the
// log, standard error set apart by style, each line sent echoed where it was
// typed, and the field where the line is typed. Keys, pastes and drops in
// the field go to keys, the input's press and insert; the end of the input,
// to keys.end. The log carries data-reading while the program waits for
// input, and data-exit-status once it has ended. A screen reader hears each
// piece of the program's output once, as it is written, from said, and not
// the echo, which it spoke as it was typed; the log keeps both, to review.
/**
 * @typedef {import('../core/update.mjs').State} State
 * @typedef {import('../core/update.mjs').Action} Action
 * @typedef {{ press(key: KeyboardEvent, typed: string): boolean,
 *     insert(text: string, before: string, after: string): string | null, end(typed: string): void }} Keys
 */

/**
 * @param {HTMLElement} log
 * @param {HTMLInputElement} field
 * @param {HTMLElement} said
 * @param {Keys} keys
 * @param {(action: Action) => void} dispatch
 */
export function screen(log, field, said, keys, dispatch) {
    /** @type {HTMLElement | null} */
    let ended = null;
    /** @type {HTMLElement | null} */
    let line = null;
    /** @type {{ stream: string, node: Text } | null} */
    let tail = null;
    /** @type {number | null} */
    let saying = null;
    let unsaid = '';
    // The run that the screen shows.
    let shown = 0;

    field.addEventListener('keydown', (event) => {
        if (keys.press(event, field.value)) {
            event.preventDefault();
            field.value = '';
        }
    });
    // Lines pasted or dropped are sent as typed lines, as if typed where the
    // caret is; what follows the last line break stays typed.
    /** @param {Event} event @param {DataTransfer | null} data */
    const insert = (event, data) => {
        const { value, selectionStart, selectionEnd } = field;
        const rest = keys.insert(data?.getData('text/plain') ?? '', value.slice(0, selectionStart ?? value.length),
                                 value.slice(selectionEnd ?? value.length));
        if (rest !== null) {
            event.preventDefault();
            field.value = rest;
            dispatch({ type: 'type' });
        }
    };
    field.addEventListener('paste', (event) => insert(event, event.clipboardData));
    field.addEventListener('drop', (event) => insert(event, event.dataTransfer));
    // A click on the screen, but not the end of a selection, is a click to
    // type.
    log.parentElement?.addEventListener('click', () => {
        if (getSelection()?.isCollapsed !== false) {
            dispatch({ type: 'type' });
        }
    });

    // Adds text to the screen. Each line is an element of its own, a block
    // once it is ended, in one block of the ended lines, so that adding to
    // the end lays out only the end, however long the screen; the line not
    // yet ended, the prompt, follows it, and the field follows the prompt,
    // in the log itself, which an inline log around blocks would make slow
    // to lay out. In a line, text follows the same stream's text where it
    // can. The prompt describes the field. The screen's style keeps its end
    // in view, as a terminal does.
    /** @param {string} text @param {'stdout' | 'stderr' | 'echo'} stream */
    function show(text, stream) {
        for (const piece of text.match(/[^\n]*\n|[^\n]+/g) ?? []) {
            if (line === null) {
                line = document.createElement('span');
                line.id = 'prompt';
                field.before(line);
                tail = null;
            }
            if (tail?.stream !== stream) {
                const node = document.createTextNode('');
                if (stream === 'stdout') {
                    line.append(node);
                } else {
                    const span = document.createElement('span');
                    span.className = stream;
                    span.append(node);
                    line.append(span);
                }
                tail = { stream, node };
            }
            tail.node.appendData(piece);
            if (piece.endsWith('\n')) {
                line.className = 'line';
                line.removeAttribute('id');
                ended?.append(line);
                line = null;
            }
        }
        if (stream !== 'echo') {
            unsaid += text;
        }
        // Said once a frame, however much is written in it. Each piece said
        // is added anew, so that it is read out even where it says what the
        // one before said.
        saying ??= requestAnimationFrame(() => {
            saying = null;
            if (unsaid !== '') {
                said.replaceChildren(Object.assign(document.createElement('span'), { textContent: unsaid }));
                unsaid = '';
            }
        });
    }

    return {
        /** @param {number} fd @param {string} text */
        write: (fd, text) => show(text, fd === 2 ? 'stderr' : 'stdout'),
        /** @param {string} text */
        echo: (text) => show(text, 'echo'),
        // Ends the input, with what is typed.
        end() {
            keys.end(field.value);
            field.value = '';
        },
        /** @param {State} state */
        draw({ run, reading, status, failed }) {
            if (run !== shown) {
                shown = run;
                ended?.remove();
                line?.remove();
                ended = document.createElement('span');
                ended.className = 'lines';
                log.prepend(ended);
                line = null;
                unsaid = '';
                field.value = '';
            }
            field.disabled = run === 0 || status !== null || failed !== null;
            log.toggleAttribute('data-reading', reading && !failed);
            if (status === null) {
                delete log.dataset.exitStatus;
            } else {
                log.dataset.exitStatus = String(status);
            }
        },
    };
}
