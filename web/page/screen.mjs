// The terminal's screen: the program's output as text in the log, standard
// error set apart by style, each line sent echoed where it was typed, and
// the field where the line is typed, whose text is the core's. What is
// typed there, and lines pasted or dropped there, go to the core. The log
// carries data-reading while the program waits for input, and
// data-exit-status once it has ended. A screen reader hears each piece of
// the program's output once, as it is written, from said, and not the echo,
// which it spoke as it was typed; the log keeps both, to review. The
// program's own lines are marked Greek, the log's label is the page's.
// The output streams into the log as the program writes it, past the
// state: it is the program's, not the page's, and the state holds only
// what the page decides from it. While the fall is built first, the
// program's report, what it writes once its sort has run, stands hidden,
// and is not said, until the learner checks their drawing: the log holds
// it all the same.
import { lined, screenShown } from '../core/session.mjs';
import { fill } from './dom.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 */

/**
 * @param {HTMLElement} log
 * @param {HTMLInputElement} field
 * @param {HTMLElement} said
 * @param {(action: Action) => void} dispatch
 */
export function screen(log, field, said, dispatch) {
    /** @type {HTMLElement | null} */
    let ended = null;
    /** @type {HTMLElement | null} */
    let line = null;
    /** @type {{ stream: string, node: Text } | null} */
    let tail = null;
    /** @type {number | null} */
    let saying = null;
    let unsaid = '';
    // The run that the screen shows, and whether its report stands hidden.
    let shown = 0;
    let veiled = false;

    field.addEventListener('input', () => dispatch({ type: 'typed', field: 'line', text: field.value }));
    // A field holds one line: lines pasted or dropped go to the core, as
    // typed where the caret is.
    /** @param {Event} event @param {DataTransfer | null} data */
    const insert = (event, data) => {
        const text = data?.getData('text/plain') ?? '';
        if (lined(text).length > 1) {
            event.preventDefault();
            const { value, selectionStart, selectionEnd } = field;
            dispatch({ type: 'insert', text, from: selectionStart ?? value.length, to: selectionEnd ?? value.length });
        }
    };
    field.addEventListener('paste', (event) => insert(event, event.clipboardData));
    field.addEventListener('drop', (event) => insert(event, event.dataTransfer));
    // A click on the screen, but not the end of a selection, is a click to
    // type.
    log.parentElement?.addEventListener('click', () => {
        if (getSelection()?.isCollapsed !== false) {
            dispatch({ type: 'toLine' });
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
    /** @param {string} text @param {'stdout' | 'stderr' | 'echo' | 'report'} stream */
    function show(text, stream) {
        for (const piece of text.match(/[^\n]*\n|[^\n]+/g) ?? []) {
            if (line === null) {
                line = Object.assign(document.createElement('span'), { id: 'prompt', lang: 'el' });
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
        if (stream !== 'echo' && !(stream === 'report' && veiled)) {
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
        /** @param {number} fd @param {string} text @param {boolean} sorted */
        write: (fd, text, sorted) => show(text, fd === 2 ? 'stderr' : sorted ? 'report' : 'stdout'),
        /** @param {string} text */
        echo: (text) => show(text, 'echo'),
        /** @param {State} state */
        draw(state) {
            const now = screenShown(state);
            if (now.run !== shown) {
                shown = now.run;
                ended?.remove();
                line?.remove();
                ended = Object.assign(document.createElement('span'), { className: 'lines', lang: 'el' });
                log.prepend(ended);
                line = null;
                unsaid = '';
            }
            field.disabled = now.disabled;
            fill(field, now.line);
            log.toggleAttribute('data-reading', now.reading);
            veiled = now.veil !== null;
            if (now.veil === null) {
                delete log.dataset.veiled;
            } else {
                log.dataset.veiled = now.veil;
            }
            if (now.status === null) {
                delete log.dataset.exitStatus;
            } else {
                log.dataset.exitStatus = now.status;
            }
        },
    };
}
