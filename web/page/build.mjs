// The fall built by hand, drawn from what the core shows of the state:
// under the figure's rods, rod under rod, rods to build on, each a slider
// whose pile is drawn as beads, set by a click or a tap at its height, by a
// stroke along the rods, or by keys; a field for each row's count beside;
// what the task asks; the marks of a check, the program's piles where asked
// for, and the program's beads falling over the drawing; the score. Every
// pointer and field goes to the core. Nothing of it is made until it is
// first shown.
import { buildShown, pointed } from '../core/building.mjs';
import { wire } from './buttons.mjs';
import { fill, find, positioned, write } from './dom.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {import('../run/record.mjs').RunRecord['beads']} Beads
 * @typedef {ReturnType<typeof buildShown>} Shown
 */

/**
 * @param {HTMLElement} figure
 * @param {(action: Action) => void} dispatch
 */
export function build(figure, dispatch) {
    /** @type {((shown: Shown) => void) | null} */
    let draw = null;
    /** @param {State} state */
    return (state) => {
        const shown = buildShown(state);
        if (shown !== null || draw !== null) {
            draw ??= make(figure, dispatch);
            draw(shown);
        }
    };
}

/**
 * The task made, once it is first shown: what draws it.
 * @param {HTMLElement} figure
 * @param {(action: Action) => void} dispatch
 * @returns {(shown: Shown) => void}
 */
function make(figure, dispatch) {
    const [how, slide, rods, fields, section, score] = ['.build-how', '.build-slide', '.build-rods', '.row-fields', '#build',
                                                         '.build-score'].map((selector) => find(figure, selector));
    const [, [, show]] = wire(section, /** @type {const} */ (['check', 'show']), dispatch);
    /** @type {HTMLElement[]} */
    let slots = [];
    /** @type {HTMLInputElement[]} */
    let counts = [];
    /** @type {HTMLElement[]} */
    let answers = [];
    // Each rod as last drawn, so that setting one pile draws one rod.
    /** @type {string[]} */
    let drawn = [];
    /** @type {Beads | null} */
    let overlaid = null;

    /** @param {number} rodsCount @param {number} rowsCount */
    function rodsFor(rodsCount, rowsCount) {
        slots = Array.from({ length: rodsCount }, (_, j) => Object.assign(positioned('slot', { j }), {
            role: 'slider', ariaValueMin: '0', ariaValueMax: String(rowsCount), tabIndex: -1 }));
        // The program's pile, ringed, its count above it.
        answers = slots.map((slot) => {
            const answer = positioned('answer');
            answer.append(document.createElement('b'));
            slot.append(answer);
            return answer;
        });
        rods.replaceChildren(...slots);
        drawn = [];
        counts = Array.from({ length: rowsCount }, (_, k) => {
            const field = Object.assign(document.createElement('input'), { inputMode: 'numeric', autocomplete: 'off' });
            field.addEventListener('input', () => dispatch({ type: 'typed', field: 'count', k, text: field.value }));
            return field;
        });
        fields.replaceChildren(...counts.map((field) => {
            const item = document.createElement('li');
            item.append(field);
            return item;
        }));
    }

    // A stroke goes on while the pointer is down, captured, so that it goes
    // on outside the rods too. A finger's touch may be a swipe that scrolls
    // the page, which the browser then takes from the page: it sets nothing
    // until it moves on to another rod, or is lifted where it began, a tap.
    /** @param {PointerEvent} event */
    const at = (event) => pointed({ x: event.clientX, y: event.clientY }, rods.getBoundingClientRect(), slots.length, counts.length);
    /** @type {{ id: number, from: { j: number, height: number }, going: boolean } | null} */
    let down = null;
    rods.addEventListener('pointerdown', (event) => {
        if (event.button !== 0) {
            return;
        }
        rods.setPointerCapture(event.pointerId);
        down = { id: event.pointerId, from: at(event), going: event.pointerType !== 'touch' };
        if (down.going) {
            dispatch({ type: 'stroke', ...down.from });
        }
    });
    rods.addEventListener('pointermove', (event) => {
        const point = at(event);
        if (down?.id !== event.pointerId || (!down.going && point.j === down.from.j)) {
            return;
        }
        if (!down.going) {
            down.going = true;
            dispatch({ type: 'stroke', ...down.from });
        }
        dispatch({ type: 'stroke', ...point });
    });
    rods.addEventListener('pointerup', (event) => {
        const point = at(event);
        if (down?.id === event.pointerId && !down.going && point.j === down.from.j && point.height === down.from.height) {
            dispatch({ type: 'stroke', ...down.from });
        }
        down = null;
        dispatch({ type: 'lift' });
    });
    rods.addEventListener('pointercancel', () => {
        down = null;
        dispatch({ type: 'lift' });
    });

    return (shown) => {
        for (const part of [how, slide, rods, fields, section]) {
            part.hidden = shown === null;
        }
        if (shown === null) {
            return;
        }
        if (slots.length !== shown.rods.length || counts.length !== shown.rows.length) {
            rodsFor(shown.rods.length, shown.rows.length);
        }
        shown.rods.forEach((rod, j) => {
            const key = JSON.stringify(rod);
            if (drawn[j] === key) {
                return;
            }
            drawn[j] = key;
            const { height, label, beads, current, wrong, answer } = rod;
            const slot = slots[j];
            slot.style.setProperty('--h', String(height));
            Object.assign(slot, { ariaLabel: label, ariaValueNow: String(height), ariaValueText: beads, ariaInvalid: String(wrong),
                                  tabIndex: current ? 0 : -1 });
            slot.dataset.height = String(height);
            answers[j].hidden = answer === null;
            answers[j].style.setProperty('--a', String(answer ?? 0));
            write(/** @type {Element} */ (answers[j].firstElementChild), answer === null ? null : String(answer));
        });
        shown.rows.forEach(({ text, label, wrong }, k) => {
            fill(counts[k], text);
            Object.assign(counts[k], { ariaLabel: label, ariaInvalid: String(wrong) });
        });
        // The program's beads, each from its row as entered to its row
        // fallen, drawn anew each time its fall is shown.
        if (shown.overlay !== overlaid) {
            overlaid = shown.overlay;
            rods.style.setProperty('--falling', shown.moving);
            for (const bead of rods.querySelectorAll('.over')) {
                bead.remove();
            }
            rods.append(...(overlaid ?? []).map(({ j, from, to }) => positioned('over', { j, i: from, fall: to - from })));
        }
        Object.assign(show, shown.show);
        write(score, shown.score);
    };
}
