// The worksheet, which printing the page gives, drawn from what the core
// shows of the state: the values, the rods with their beads as entered and
// the same rods empty, a blank for each question and for each row, and on
// a page of its own the answers, with the beads as they fell; before a
// sort, the words that say what it needs. Each drawing is black on white,
// its rods numbered and its rows too, so that the paper alone is enough.
import { worksheetShown } from '../core/sheet.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {{ title: string, beads: { j: number, row: number }[] }} Grid
 */

// A rod is UNIT from the next and a row ROW high: on A4 and Letter, the
// largest cell that leaves page 1 room for the questions, tall enough to
// draw a bead in by hand.
const UNIT = 10;
const ROW = 14;
// The room at the left for the rows' numbers, and above for the rods'.
const LEFT = 16;
const TOP = 11;
// A bead fills its cell but for this.
const GAP = 1.5;
// The rods numbered: the first, and each fifth, as on a ruler.
const EVERY = 5;

/**
 * The rods, the rows between guides, each numbered, and the beads, each at
 * its rod and row. Written as markup, which is shorter here than building
 * each element: it holds numbers alone.
 * @param {number} rods
 * @param {number} rows
 * @param {Grid['beads']} beads
 */
function drawing(rods, rows, beads) {
    const width = LEFT + rods * UNIT;
    const height = rows * ROW;
    /** Where a rod's cells start. @param {number} j */
    const cell = (j) => LEFT + j * UNIT;
    /** @param {number} x @param {number} y @param {number} n */
    const number = (x, y, n) => `<text x="${x}" y="${y}">${n}</text>`;
    const guides = Array.from({ length: rows + 1 }, (_, k) => `M${LEFT} ${k * ROW}H${width}`);
    const strung = [
        ...Array.from({ length: rods }, (_, j) => `M${cell(j) + UNIT / 2} 0v${height}`),
        ...beads.map(({ j, row }) => `M${cell(j) + GAP} ${row * ROW + GAP}h${UNIT - 2 * GAP}v${ROW - 2 * GAP}H${cell(j) + GAP}z`),
    ];
    const numbers = [
        ...Array.from({ length: rods }, (_, j) => j + 1).filter((n) => n === 1 || n % EVERY === 0)
            .map((n) => number(cell(n - 1) + UNIT / 2, -TOP / 2, n)),
        ...Array.from({ length: rows }, (_, k) => number(LEFT / 2, k * ROW + ROW / 2, k + 1)),
    ];
    const markup = `<svg viewBox="0 ${-TOP} ${width} ${TOP + height}" aria-hidden="true">` +
                   `<path d="${guides.join('')}"/><path d="${strung.join('')}"/>${numbers.join('')}</svg>`;
    return /** @type {Node} */ (Object.assign(document.createElement('div'), { innerHTML: markup }).firstChild);
}

/** @param {HTMLElement} sheet */
export function worksheet(sheet) {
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
        const shown = worksheetShown(state);
        if (shown.drawn === drawn) {
            return;
        }
        drawn = shown.drawn;
        if (shown.needs !== null) {
            sheet.replaceChildren(element('h1', shown.title), element('p', shown.needs));
            return;
        }
        /** @param {Grid} grid */
        const grid = ({ title, beads }) => [element('h2', title), drawing(shown.rods, shown.high, beads)];
        const answers = document.createElement('section');
        answers.className = 'answers';
        answers.append(element('h2', shown.answers), list(shown.questions, true, 'questions'), ...grid(shown.fallen),
                       element('h2', shown.rows), list(shown.read, true, 'rows'));
        sheet.replaceChildren(element('h1', shown.title), Object.assign(element('p', shown.name), { className: 'name' }),
                              element('p', shown.values), element('p', shown.how),
                              ...grid(shown.entered), ...grid(shown.fall),
                              element('h2', shown.asked), list(shown.questions, false, 'questions'),
                              element('h2', shown.rows), list(shown.read, false, 'rows'), answers);
    };
}
