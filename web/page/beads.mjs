// The figure of the beads, drawn from what the core shows of the state: the
// values as the program accepted them, each a row of beads across the rods;
// the beads fallen to the bottom of their rods; the fallen rows read back,
// as the program's sort gave them; or one step of the sort's loops, the
// drop on one rod or that rod's pile read into the rows, with the pile and
// the rows' counts that the program told. Every bead is drawn where the
// record of the run says it starts and lands. Nothing of it is made until
// there is a sort to draw. The buttons of the fall go to the core.
import { figureShown } from '../core/lesson.mjs';
import { find, positioned, write } from './dom.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {import('../core/lesson.mjs').Fall} Fall
 * @typedef {import('../run/record.mjs').RunRecord} RunRecord
 * @typedef {ReturnType<typeof figureShown>} Shown
 */

/**
 * @param {HTMLElement} figure
 * @param {(action: Action) => void} dispatch
 */
export function beads(figure, dispatch) {
    /** @type {((shown: Shown) => void) | null} */
    let draw = null;
    /** @param {State} state */
    return (state) => {
        const shown = figureShown(state);
        figure.hidden = shown === null;
        if (shown !== null || draw !== null) {
            draw ??= make(figure, dispatch);
            draw(shown);
        }
    };
}

/**
 * The figure made, once there is a sort to draw: what draws it.
 * @param {HTMLElement} figure
 * @param {(action: Action) => void} dispatch
 * @returns {(shown: Shown) => void}
 */
function make(figure, dispatch) {
    const [abacus, rods, entered, counts, text, falls] = ['.abacus', '.rods', '.entered-values', '.row-counts', '.beads-text',
                                                          '[data-label=fall]'].map((selector) => find(figure, selector));
    // The frame of the step's rod, with its pile below it.
    const [current, pile] = ['current', 'pile'].map((name) => Object.assign(document.createElement('i'), { className: name }));
    current.append(pile);
    const buttons = /** @type {HTMLElement[]} */ ([...falls.querySelectorAll('[data-fall]')]);
    for (const button of buttons) {
        button.addEventListener('click', () => dispatch({ type: 'fall', fall: /** @type {Fall} */ (button.dataset.fall) }));
    }
    find(falls, '.replay').addEventListener('click', () => dispatch({ type: 'replay' }));
    // The record that the figure is made for, and the beads' rods.
    /** @type {RunRecord | null} */
    let made = null;
    /** @type {[bead: HTMLElement, j: number][]} */
    let placed = [];

    /** @param {RunRecord} record */
    function build({ entered: values, sorted, piles, beads: all }) {
        Object.assign(figure.dataset, { entered: values.join(' '), fallen: sorted.join(' '), counts: piles.join(' ') });
        // The figure's rods and the rods to build on under them alike.
        abacus.style.setProperty('--rods', String(piles.length));
        abacus.style.setProperty('--rows', String(values.length));
        placed = all.map(({ j, from, to }) => [positioned('bead', { j, i: from, fall: to - from }), j]);
        rods.replaceChildren(...piles.map((_, j) => positioned('rod', { j })), ...placed.map(([bead]) => bead), current);
        /** @param {string} name @param {number[]} items */
        const listed = (name, items) => items.map((value) => Object.assign(document.createElement('li'),
                                                                            { className: name, textContent: value }));
        entered.replaceChildren(...listed('', values));
        counts.replaceChildren(...listed('row-count', sorted));
        find(figure, '.as-entered').textContent = values.join(', ');
        find(figure, '.as-fallen').textContent = sorted.join(', ');
    }

    /** @param {string} name @param {string | null} value */
    const mark = (name, value) => {
        if (value === null) {
            delete figure.dataset[name];
        } else {
            figure.dataset[name] = value;
        }
    };

    return (shown) => {
        if ((shown?.record ?? null) !== made) {
            made = shown?.record ?? null;
            for (const name of ['entered', 'fallen', 'counts', 'state', 'at', 'asked', 'guessed', 'waiting']) {
                delete figure.dataset[name];
            }
            if (made !== null) {
                build(made);
            }
        }
        if (shown === null) {
            return;
        }
        // How long the beads take to move there, set only as it changes:
        // every bead's style hangs on it.
        if (rods.style.getPropertyValue('--fall-time') !== shown.moving) {
            rods.style.setProperty('--fall-time', shown.moving);
        }
        mark('state', shown.state);
        mark('at', shown.at);
        mark('asked', shown.asked);
        mark('guessed', shown.guessed);
        mark('waiting', shown.waiting);
        // Building lays the figure out for the rods to build on.
        figure.classList.toggle('building', shown.building);
        text.hidden = shown.building;
        falls.hidden = shown.building;
        for (const button of buttons) {
            button.setAttribute('aria-pressed', String(button.dataset.fall === shown.state));
        }
        // Which rods' beads have fallen, and which have been read into the
        // rows; and those that light, of a pile guessed wrong.
        for (const [bead, j] of placed) {
            bead.classList.toggle('fallen', j < shown.fallen);
            bead.classList.toggle('faint', j >= shown.faint);
            bead.classList.toggle('reach', j === shown.reach);
        }
        current.hidden = shown.current === null;
        current.style.setProperty('--j', String(shown.current?.j ?? 0));
        write(pile, shown.current?.pile ?? null);
        // Where the values and counts beside the rods stand hidden, they
        // still hold their place, so that the rods stay where they are.
        entered.style.visibility = shown.entered ? '' : 'hidden';
        counts.style.visibility = shown.counts === null ? 'hidden' : '';
        counts.querySelectorAll('.row-count').forEach((item, row) => write(item, shown.counts?.[row] ?? ''));
    };
}
