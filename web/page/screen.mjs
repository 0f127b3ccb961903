// The terminal's screen and its keys: the program's output as text in the
// log, standard error set apart by style, each line sent echoed where it was
// typed, and the field where the line is typed. Keys, pastes and drops in
// the field go to keys, the input's press and insert; the end of the input,
// to keys.end. The log carries data-reading while the program waits for
// input, and data-exit-status once it has ended. A screen reader hears each
// piece of the program's output once, as it is written, from said, and not
// the echo, which it spoke as it was typed; the log keeps both, to review.
import { differ } from '../core/update.mjs';

export function screen(log, field, said, keys) {
    let ended = null;
    let line = null;
    let tail = null;
    let scrolling = null;
    let unsaid = '';

    field.addEventListener('keydown', (event) => {
        if (keys.press(event, field.value)) {
            event.preventDefault();
            field.value = '';
        }
    });
    // Lines pasted or dropped are sent as typed lines, as if typed where the
    // caret is; what follows the last line break stays typed.
    const insert = (event, data) => {
        const { value, selectionStart, selectionEnd } = field;
        const rest = keys.insert(data.getData('text/plain'), value.slice(0, selectionStart), value.slice(selectionEnd));
        if (rest !== null) {
            event.preventDefault();
            field.value = rest;
            field.focus();
        }
    };
    field.addEventListener('paste', (event) => insert(event, event.clipboardData));
    field.addEventListener('drop', (event) => insert(event, event.dataTransfer));
    // A click on the screen, but not the end of a selection, is a click to
    // type.
    log.parentElement.addEventListener('click', () => {
        if (getSelection().isCollapsed) {
            field.focus();
        }
    });
    // When an on-screen keyboard takes part of the screen, the line being
    // typed stays in view.
    window.visualViewport?.addEventListener('resize', () => {
        if (document.activeElement === field) {
            field.scrollIntoView({ block: 'nearest' });
        }
    });

    // Adds text to the screen. Each line is an element of its own, a block
    // once it is ended, in one block of the ended lines, so that adding to
    // the end lays out only the end, however long the screen; the line not
    // yet ended, the prompt, follows it, and the field follows the prompt,
    // in the log itself, which an inline log around blocks would make slow
    // to lay out. In a line, text follows the same stream's text where it
    // can. The prompt describes the field.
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
                ended.append(line);
                line = null;
            }
        }
        if (stream !== 'echo') {
            unsaid += text;
        }
        // To the end, as a terminal does, and said; once a frame, however
        // much is written in it. Each piece said is added anew, so that it is
        // read out even where it says what the one before said.
        scrolling ??= requestAnimationFrame(() => {
            scrolling = null;
            const box = log.parentElement;
            box.scrollTop = box.scrollHeight;
            if (unsaid !== '') {
                said.replaceChildren(Object.assign(document.createElement('span'), { textContent: unsaid }));
                unsaid = '';
            }
        });
    }

    return {
        write: (fd, text) => show(text, fd === 2 ? 'stderr' : 'stdout'),
        echo: (text) => show(text, 'echo'),
        // Ends the input, with what is typed.
        end() {
            keys.end(field.value);
            field.value = '';
        },
        draw(state, before) {
            const { run, reading, status, failed } = state;
            if (!differ(state, before, 'run', 'reading', 'status', 'failed')) {
                return;
            }
            if (run !== before.run) {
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
            if (reading && !failed) {
                log.dataset.reading = '';
            } else {
                delete log.dataset.reading;
            }
            if (status === null) {
                delete log.dataset.exitStatus;
            } else {
                log.dataset.exitStatus = String(status);
            }
        },
    };
}
