// The steps of the program's two loops, drawn from the state: the controls
// that step and play, the step said in a sentence, the line of the sort's
// own source that the step runs, lit, with its variables' values, all as
// the program told them; and, guessing first, the question, the field for
// the guess, and the score. Stepping, playing and the speed are buttons and
// a list, so the keys stay the terminal's; each goes to the core.
import { both } from './both.mjs';
import { asking, differ, score, step as stepOf } from '../core/update.mjs';

// Where the source stands beside the figure, as the page's style lays it
// out; below it, the figure stays in view.
const BESIDE = '(min-width: 60rem)';

export function steps(section, source, code, dispatch) {
    const text = section.querySelector('.step-text');
    const speed = section.querySelector('.speed');
    const guess = section.querySelector('#guess');
    const shown = section.querySelector('.score');
    const values = source.querySelector('.values');
    const beside = matchMedia(BESIDE);
    const lines = code.textContent.split('\n').map((line) => Object.assign(document.createElement('span'),
                                                                           { className: 'line', textContent: `${line}\n` }));
    // The build says which line each loop's step runs.
    const lit = { drop: lines[code.dataset.drop], rows: lines[code.dataset.rows] };
    source.querySelector('.file').textContent = code.dataset.file;
    const listing = source.querySelector('.code');
    listing.style.setProperty('--first', code.dataset.line - 1);
    listing.replaceChildren(...lines);

    for (const button of section.querySelectorAll('[data-action]')) {
        button.addEventListener('click', () => dispatch({ type: button.dataset.action }));
    }
    speed.addEventListener('change', () => dispatch({ type: 'speed', ms: Number(speed.value) }));
    // The guess is checked by Enter; the terminal's keys are not taken.
    guess.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && !event.isComposing) {
            event.preventDefault();
            dispatch({ type: 'answer', text: guess.value });
        }
    });

    return (state, before) => {
        if (!differ(state, before, 'record', 'at', 'playing', 'speed', 'guessing', 'asked', 'unread', 'guesses')) {
            return;
        }
        const { record, at, playing, asked, unread, guesses } = state;
        source.hidden = record === null;
        speed.value = String(state.speed);
        section.querySelector('[data-action=guess]').setAttribute('aria-pressed', String(state.guessing));
        guess.parentElement.hidden = asked === null;
        if (asked !== before.asked && asked !== null) {
            guess.value = '';
        }
        section.classList.toggle('playing', playing);
        // A step a tick is too many to be read out.
        text.setAttribute('aria-live', playing ? 'off' : 'polite');
        const disabled = { previous: at === null, next: record !== null && at === record.steps.length - 1 };
        for (const button of section.querySelectorAll('[data-action]')) {
            button.setAttribute('aria-disabled', String(disabled[button.dataset.action] ?? false));
        }
        if (record !== before.record || at !== before.at || asked !== before.asked || unread !== before.unread ||
            guesses !== before.guesses) {
            say(state);
            light(asked === null ? stepOf(state) : null);
        }
        const scored = score(state);
        shown.hidden = scored === null;
        if (scored !== null && guesses !== before.guesses) {
            const { piles, right, rows } = scored;
            shown.replaceChildren(
                both(`${right} από ${piles} στοίβες σωστές`, `${right} of ${piles} piles right`),
                document.createElement('br'),
                both(`Οι σειρές ${rows === 'right' ? 'σωστές' : 'λάθος'}`, `The rows ${rows}`));
        }
    };

    // The step in a sentence, Greek then English; rods count from 1. After
    // the last, the rows hold the values in order. Guessing first, the
    // question, or the verdict on the guess before the step.
    function say(state) {
        const step = stepOf(state);
        if (step === null) {
            text.replaceChildren();
            return;
        }
        const { loop, j, pile } = step;
        const rod = j + 1;
        const question = asking(state);
        const { sorted } = state.record;
        if (question !== null) {
            const [again, asked] = question.kind === 'pile' ?
                [['Γράψτε έναν ακέραιο. ', 'Type a whole number. '],
                 [`Ράβδος ${rod}: πόσες χάντρες θα στοιβαχτούν σε αυτή;`, `Rod ${rod}: how many beads will pile on it?`]] :
                [['Γράψτε δέκα ακέραιους σε μία γραμμή. ', 'Type ten whole numbers on one line. '],
                 ['Τι θα διαβάσουν οι σειρές, από πάνω προς τα κάτω;', 'What will the rows read, from the top down?']];
            const prefix = (k) => (state.unread ? again[k] : '');
            text.replaceChildren(both(`${prefix(0)}${asked[0]}`, `${prefix(1)}${asked[1]}`));
            return;
        }
        let greek;
        let english;
        if (loop === 'drop') {
            greek = `${pile === 1 ? 'τη φτάνει 1 τιμή' : `τη φτάνουν ${pile} τιμές`}, και η στοίβα της είναι ${pile}`;
            english = `${pile} value${pile === 1 ? ' reaches' : 's reach'} past it; its pile is ${pile}`;
        } else if (pile === 0) {
            greek = 'η στοίβα της είναι άδεια και δεν φτάνει καμία σειρά';
            english = 'its pile is empty and reaches no row';
        } else {
            const rows = pile === 1 ? ['στην κάτω σειρά', 'the bottom row'] :
                [`σε καθεμία από τις ${pile} κάτω σειρές`, `each of the bottom ${pile} rows`];
            greek = `η στοίβα της έχει ύψος ${pile} και δίνει μία χάντρα ${rows[0]}`;
            english = `its pile is ${pile} high and adds a bead to ${rows[1]}`;
        }
        if (state.at === state.record.steps.length - 1) {
            greek += `. Οι σειρές μετρούν τώρα τις τιμές με τη σειρά: ${sorted.join(', ')}`;
            english += `. The rows now count the values in order: ${sorted.join(', ')}`;
        }
        const n = state.questions.findIndex((one) => one.at === state.at);
        const guessed = state.guesses[n];
        const verdicts = {
            right: ['Σωστά. ', 'Right. '],
            pile: [`Όχι, η στοίβα της είναι ${pile}. `, `Not so: its pile is ${pile}. `],
            rows: [`Όχι, οι σειρές διαβάζουν ${sorted.join(', ')}. `, `Not so: the rows read ${sorted.join(', ')}. `],
        };
        const verdict = guessed === undefined ? ['', ''] : verdicts[guessed === 'right' ? 'right' : state.questions[n].kind];
        text.replaceChildren(both(`${verdict[0]}Ράβδος ${rod}: ${greek}`, `${verdict[1]}Rod ${rod}: ${english}`));
    }

    // Lights the line that the step runs, with its variables' values: j and
    // the pile; on the rows, each row's threshold and counter, the counters
    // that the pile reached marked.
    function light(step) {
        for (const line of lines) {
            line.classList.remove('lit');
        }
        values.hidden = step === null;
        if (step === null) {
            return;
        }
        const { loop, j, pile, told } = step;
        const line = lit[loop];
        line.classList.add('lit');
        const row = (name, list, marked = []) => {
            const cells = list.map((value, k) => Object.assign(document.createElement('td'),
                                                                 { textContent: value, className: marked[k] ? 'grew' : '' }));
            const tr = document.createElement('tr');
            tr.append(Object.assign(document.createElement('th'), { scope: 'row', textContent: name }), ...cells);
            return tr;
        };
        const shown = [row('j', [j]), row('pile', [pile])];
        if (loop === 'rows') {
            shown.push(row('threshold', told.map((turn) => turn.threshold)),
                       row('counter', told.map((turn) => turn.counter), told.map((turn) => turn.reached)));
        }
        values.querySelector('tbody').replaceChildren(...shown);
        if (beside.matches) {
            line.scrollIntoView({ block: 'nearest' });
        }
    }
}
