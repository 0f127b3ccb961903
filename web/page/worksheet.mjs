// The worksheet, which printing the page gives, drawn from what the core
// shows of the state: the values, the rods with their beads as entered and
// the same rods empty, a blank for each question and for each row, and on
// a page of its own the answers, with the beads as they fell; before a
// sort, the words that say what it needs. The rods and beads are one
// drawing each, black on white.
import { worksheetShown } from '../core/shown.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/words.mjs').Words} Words
 */

const SVG = 'http://www.w3.org/2000/svg';
// A rod is 10 units apart from the next, a row 10 high.
const UNIT = 10;

/**
 * Rods, and beads on them, each at its rod and row.
 * @param {number} rods
 * @param {{ j: number, row: number }[]} beads
 */
function drawing(rods, beads) {
    const svg = document.createElementNS(SVG, 'svg');
    svg.setAttribute('viewBox', `0 0 ${rods * UNIT} ${10 * UNIT}`);
    svg.setAttribute('aria-hidden', 'true');
    /** @param {string} d @param {string} paint */
    const path = (d, paint) => {
        const drawn = document.createElementNS(SVG, 'path');
        drawn.setAttribute('d', d);
        drawn.setAttribute(paint === 'stroke' ? 'stroke' : 'fill', '#000');
        drawn.setAttribute(paint === 'stroke' ? 'stroke-width' : 'stroke', paint === 'stroke' ? '.25' : 'none');
        return drawn;
    };
    svg.append(path(Array.from({ length: rods }, (_, j) => `M${j * UNIT + UNIT / 2} 0v${10 * UNIT}`).join(''), 'stroke'),
               path(beads.map(({ j, row }) => `M${j * UNIT + 1.5} ${row * UNIT + 1.5}h7v7h-7z`).join(''), 'fill'));
    return svg;
}

/**
 * @param {HTMLElement} sheet
 * @param {Words} words
 */
export function worksheet(sheet, words) {
    // What the sheet was last drawn for.
    let drawn = '';
    /** @param {string} name @param {string} text */
    const element = (name, text) => Object.assign(document.createElement(name), { textContent: text });
    /** @param {{ text: string, answer: string }[]} items @param {boolean} answered @param {string} kind */
    const list = (items, answered, kind) => {
        const listed = Object.assign(document.createElement('ol'), { className: kind });
        listed.append(...items.map(({ text, answer }) => element('li', `${text} ${answered ? answer : '________'}`)));
        return listed;
    };

    /** @param {State} state */
    return (state) => {
        const shown = worksheetShown(state, words);
        if (shown.drawn === drawn) {
            return;
        }
        drawn = shown.drawn;
        if (shown.needs !== null) {
            sheet.replaceChildren(element('h1', shown.title), element('p', shown.needs));
            return;
        }
        const answers = document.createElement('section');
        answers.className = 'answers';
        answers.append(element('h2', shown.answers), list(shown.questions, true, 'questions'), element('h2', shown.fallen),
                       drawing(shown.rods, shown.beads.map(({ j, to }) => ({ j, row: to }))),
                       element('h2', shown.rows), list(shown.read, true, 'rows'));
        sheet.replaceChildren(element('h1', shown.title), element('p', shown.values),
                              element('h2', shown.entered), drawing(shown.rods, shown.beads.map(({ j, from }) => ({ j, row: from }))),
                              element('h2', shown.fall), drawing(shown.rods, []),
                              element('h2', shown.asked), list(shown.questions, false, 'questions'),
                              element('h2', shown.rows), list(shown.read, false, 'rows'), answers);
    };
}
