// The figure of the beads, drawn from what the core shows of the state: the
// values as the program accepted them, each a row of beads across the rods;
// the beads fallen to the bottom of their rods; the fallen rows read back,
// as the program's sort gave them; or one step of the sort's loops, the
// drop on one rod or that rod's pile read into the rows, with the pile and
// the rows' counts that the program told. Every bead is drawn where the
// record of the run says it starts and lands. The buttons of the fall go to
// the core.
import { figureShown } from '../core/shown.mjs';
import { place } from './place.mjs';
import { write } from './write.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {import('../core/state.mjs').Fall} Fall
 * @typedef {import('../run/record.mjs').RunRecord} RunRecord
 */

/**
 * @param {HTMLElement} figure
 * @param {(action: Action) => void} dispatch
 */
export function beads(figure, dispatch) {
    /** @param {string} selector */
    const find = (selector) => /** @type {HTMLElement} */ (figure.querySelector(selector));
    const [abacus, rods] = ['.abacus', '.rods'].map(find);
    // The frame of the step's rod, with its pile below it.
    const [current, pile] = ['current', 'pile'].map((name) => Object.assign(document.createElement('i'), { className: name }));
    current.append(pile);
    const falls = /** @type {HTMLElement[]} */ ([...figure.querySelectorAll('[data-fall]')]);
    for (const button of falls) {
        button.addEventListener('click', () => dispatch({ type: 'fall', fall: /** @type {Fall} */ (button.dataset.fall) }));
    }
    find('.replay').addEventListener('click', () => dispatch({ type: 'replay' }));
    // The record that the figure is built for, and the beads' rods.
    /** @type {RunRecord | null} */
    let built = null;
    /** @type {[bead: HTMLElement, j: number][]} */
    let placed = [];

    /** @param {RunRecord} record */
    function build({ entered, sorted, piles, beads: all }) {
        Object.assign(figure.dataset, { entered: entered.join(' '), fallen: sorted.join(' '), counts: piles.join(' ') });
        // The figure's rods and the rods to build on under them alike.
        abacus.style.setProperty('--rods', String(piles.length));
        abacus.style.setProperty('--rows', String(entered.length));
        placed = all.map(({ j, from, to }) => [place('bead', { j, i: from, fall: to - from }), j]);
        rods.replaceChildren(...piles.map((_, j) => place('rod', { j })), ...placed.map(([bead]) => bead), current);
        /** @param {string} name @param {number[]} values */
        const items = (name, values) => values.map((value) => Object.assign(document.createElement('li'),
                                                                            { className: name, textContent: value }));
        find('.entered-values').replaceChildren(...items('', entered));
        find('.row-counts').replaceChildren(...items('row-count', sorted));
        find('.as-entered').textContent = entered.join(', ');
        find('.as-fallen').textContent = sorted.join(', ');
    }

    /** @param {string} name @param {string | null} value */
    const mark = (name, value) => {
        if (value === null) {
            delete figure.dataset[name];
        } else {
            figure.dataset[name] = value;
        }
    };

    /** @param {State} state */
    return (state) => {
        const shown = figureShown(state);
        figure.hidden = shown === null;
        figure.classList.toggle('building', shown?.building ?? false);
        if ((shown?.record ?? null) !== built) {
            built = shown?.record ?? null;
            for (const name of ['entered', 'fallen', 'counts', 'state', 'at', 'asked', 'guessed']) {
                delete figure.dataset[name];
            }
            if (built !== null) {
                build(built);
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
        for (const button of falls) {
            button.setAttribute('aria-pressed', String(button.dataset.fall === shown.state));
        }
        // Which rods' beads have fallen, and which have been read into the
        // rows; and those that light, of a pile guessed wrong.
        for (const [bead, j] of placed) {
            bead.classList.toggle('fallen', j < shown.fallen);
            bead.classList.toggle('faint', j >= shown.faint);
            bead.classList.toggle('reach', j === shown.reach);
        }
        current.style.setProperty('--j', String(shown.current));
        write(pile, shown.pile);
        figure.querySelectorAll('.row-count').forEach((item, row) => write(item, shown.counts[row]));
    };
}
