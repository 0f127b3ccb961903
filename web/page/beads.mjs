// The figure of the beads, drawn from the state: the values as the program
// accepted them, each a row of beads across the rods; the beads fallen to
// the bottom of their rods; the fallen rows read back, as the program's
// sort gave them; or one step of the sort's loops, the drop on one rod or
// that rod's pile read into the rows, with the pile and the rows' counts
// that the program told. Every bead is drawn where the record of the run
// says it starts and lands. The buttons of the fall go to the core.
import { asking, differ, met, step as stepOf } from '../core/update.mjs';

export function beads(figure, dispatch) {
    const rods = figure.querySelector('.rods');
    const pile = () => figure.querySelector('.pile');
    const current = () => figure.querySelector('.current');
    for (const button of figure.querySelectorAll('[data-fall]')) {
        button.addEventListener('click', () => dispatch({ type: 'fall', fall: button.dataset.fall }));
    }
    figure.querySelector('.replay').addEventListener('click', () => dispatch({ type: 'replay' }));

    function build({ entered, sorted, piles, beads: all }) {
        Object.assign(figure.dataset, { entered: entered.join(' '), fallen: sorted.join(' '), counts: piles.join(' ') });
        rods.style.setProperty('--rods', piles.length);
        rods.style.setProperty('--rows', entered.length);
        const place = (name, properties = {}) => {
            const element = document.createElement('i');
            element.className = name;
            for (const [property, value] of Object.entries(properties)) {
                element.style.setProperty(`--${property}`, value);
            }
            return element;
        };
        const current = place('current');
        current.append(place('pile'));
        rods.replaceChildren(...piles.map((_, j) => place('rod', { j })),
                             ...all.map(({ j, from, to }) => place('bead', { j, i: from, fall: to - from })), current);
        const items = (name, values) => values.map((value) => Object.assign(document.createElement('li'),
                                                                            { className: name, textContent: value }));
        figure.querySelector('.entered-values').replaceChildren(...items('', entered));
        figure.querySelector('.row-counts').replaceChildren(...items('row-count', sorted));
        figure.querySelector('.as-entered').textContent = entered.join(', ');
        figure.querySelector('.as-fallen').textContent = sorted.join(', ');
    }

    const mark = (name, value) => {
        if (value) {
            figure.dataset[name] = value;
        } else {
            delete figure.dataset[name];
        }
    };

    return (state, before) => {
        const { record, fall } = state;
        if (record !== before.record) {
            for (const name of ['entered', 'fallen', 'counts', 'state', 'at', 'asked', 'guessed']) {
                delete figure.dataset[name];
            }
            figure.hidden = record === null;
            if (record !== null) {
                build(record);
            }
        }
        if (record === null) {
            return;
        }
        const step = stepOf(state);
        const question = asking(state);
        if (differ(state, before, 'record', 'fall', 'at', 'asked')) {
            // How long the beads take to move there, set only as it changes:
            // every bead's style hangs on it.
            if (state.moving !== before.moving || record !== before.record) {
                rods.style.setProperty('--fall-time', `${state.moving}ms`);
            }
            mark('state', step === null ? fall : 'steps');
            mark('at', step && `${step.loop} ${step.j}`);
            mark('asked', question && (question.kind === 'pile' ? `pile ${question.j}` : `counter ${question.j} ${question.k}`));
            for (const button of figure.querySelectorAll('[data-fall]')) {
                button.setAttribute('aria-pressed', String(step === null && button.dataset.fall === fall));
            }
            // Which rods' beads have fallen, and which have been read into
            // the rows, each bead marked so, which a step changes on one rod
            // only; and the rod that the step is on, with its pile below it.
            // A step that asks first is drawn as the step before it.
            const done = question ? 0 : 1;
            const dropped = step?.loop === 'drop' ? step.j + done : step === null && fall === 'entered' ? 0 : Infinity;
            const counted = step?.loop === 'rows' ? step.j + done : Infinity;
            rods.querySelectorAll('.bead').forEach((bead, b) => {
                const { j } = record.beads[b];
                bead.classList.toggle('fallen', j < dropped);
                bead.classList.toggle('faint', j >= counted);
            });
            current().style.setProperty('--j', step?.j ?? 0);
            pile().textContent = question?.kind === 'pile' ? '?' : step?.pile ?? '';
            // Each row's count at the row's end: the rows read, or the
            // counters so far, those of the step before where the step asks
            // a row's, which is not shown; none in the drop.
            const counts = step === null ? record.sorted : [];
            const shown = question ? record.steps[state.at - 1] : step;
            for (const { k, counter } of shown?.loop === 'rows' ? shown.told : []) {
                counts[k] = counter;
            }
            if (question?.kind === 'counter') {
                counts[question.k] = '?';
            }
            figure.querySelectorAll('.row-count').forEach((item, row) => {
                item.textContent = counts[row] ?? '';
            });
        }
        if (differ(state, before, 'record', 'at', 'guesses')) {
            // How the question on this step went; a pile guessed wrong lights
            // its beads, those of the values that reach the rod.
            const { question: here, guessed } = met(state) ?? {};
            mark('guessed', guessed);
            const wrongPile = guessed === 'wrong' && here.kind === 'pile';
            rods.querySelectorAll('.bead').forEach((bead, b) => {
                bead.classList.toggle('reach', wrongPile && record.beads[b].j === step.j);
            });
        }
    };
}
