// The figure of the beads, drawn from the state: the values as the program
// accepted them, each a row of beads across the rods; the beads fallen to
// the bottom of their rods; the fallen rows read back, as the program's
// sort gave them; or one step of the sort's loops, the drop on one rod or
// that rod's pile read into the rows, with the pile and the rows' counts
// that the program told. Every bead is drawn where the record of the run
// says it starts and lands. The buttons of the fall go to the core.
import { asking, step as stepOf } from '../core/update.mjs';

export function beads(figure, dispatch) {
    const rods = figure.querySelector('.rods');
    const pile = () => figure.querySelector('.pile');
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
        const { record, fall, at, asked, guesses } = state;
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
        if (record !== before.record || fall !== before.fall || at !== before.at || asked !== before.asked) {
            figure.style.setProperty('--fall-time', `${state.moving}ms`);
            mark('state', step === null ? fall : 'steps');
            mark('at', step && `${step.loop} ${step.j}`);
            mark('asked', question && (question.kind === 'rows' ? 'rows' : `pile ${question.j}`));
            for (const button of figure.querySelectorAll('[data-fall]')) {
                button.setAttribute('aria-pressed', String(step === null && button.dataset.fall === fall));
            }
            // Which rods' beads have fallen, which have been read into the
            // rows, and the rod that the step is on, with its pile below it.
            // A step that asks first is drawn as the step before it.
            const done = question ? 0 : 1;
            const properties = {
                at: step?.j ?? 0,
                dropped: step?.loop === 'drop' ? step.j + done : step === null && fall === 'entered' ? 0 : record.piles.length,
                counted: step?.loop === 'rows' ? step.j + done : record.piles.length,
            };
            for (const [property, value] of Object.entries(properties)) {
                rods.style.setProperty(`--${property}`, value);
            }
            pile().textContent = { pile: '?', rows: '' }[question?.kind] ?? step?.pile ?? '';
            // Each row's count at the row's end: the rows read, or the
            // counters so far; none in the drop.
            const counts = step === null ? record.sorted : [];
            for (const { k, counter } of step?.loop === 'rows' && !question ? step.told : []) {
                counts[k] = counter;
            }
            figure.querySelectorAll('.row-count').forEach((item, row) => {
                item.textContent = counts[row] ?? '';
            });
            // Laid out at once, so that a movement starts from here, and its
            // animations are there to be waited for.
            void figure.offsetHeight;
        }
        if (record !== before.record || at !== before.at || guesses !== before.guesses) {
            // How the question on this step went; a pile guessed wrong lights
            // its beads, those of the values that reach past the rod.
            const n = state.questions.findIndex((one) => one.at === at);
            const guessed = guesses[n];
            mark('guessed', guessed);
            const wrongPile = guessed === 'wrong' && state.questions[n].kind === 'pile';
            rods.querySelectorAll('.bead').forEach((bead, b) => {
                bead.classList.toggle('reach', wrongPile && record.beads[b].j === step.j);
            });
        }
    };
}
