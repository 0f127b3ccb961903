// The steps of the program's two loops, drawn from the state: the controls
// that step and play, the step said in a sentence, the line of the sort's
// own source that the step runs, lit, with its variables' values, all as
// the program told them; and, guessing first, the question, the field for
// the guess, and the score. Stepping, playing and the speed are buttons and
// a list, so the keys stay the terminal's; each goes to the core.
import { both } from './both.mjs';
import { asking, differ, met, score, step as stepOf } from '../core/update.mjs';
import { reveal } from './acted.mjs';

// Where the source stands beside the figure, as the page's style lays it
// out.
const BESIDE = '(min-width: 60rem)';

// The sort's loops are given by sort(), unpacked when they are first shown;
// about holds their file's name, their first line, and the line that each
// loop's step runs, which the build found.
export function steps(section, source, sort, about, dispatch) {
    const text = section.querySelector('.step-text');
    const stepLine = section.querySelector('.step-line');
    const speed = section.querySelector('.speed');
    const guess = section.querySelector('#guess');
    const shown = section.querySelector('.score');
    const values = source.querySelector('.values');
    const beside = matchMedia(BESIDE);
    let lines = [];
    let lit = null;
    function build() {
        lines = sort().split('\n').map((line) => Object.assign(document.createElement('span'),
                                                                { className: 'line', textContent: `${line}\n` }));
        lit = { drop: lines[about.drop], rows: lines[about.rows] };
        source.querySelector('.file').textContent = about.file;
        const listing = source.querySelector('.code');
        listing.style.setProperty('--first', about.line - 1);
        listing.replaceChildren(...lines);
    }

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
        const { record, at, playing, asked, guesses } = state;
        source.hidden = record === null;
        if (record !== null && lit === null) {
            build();
        }
        speed.value = String(state.speed);
        section.querySelector('[data-action=guess]').setAttribute('aria-pressed', String(state.guessing));
        guess.parentElement.hidden = asked === null;
        if (asked !== before.asked && asked !== null) {
            guess.value = '';
        }
        section.classList.toggle('playing', playing);
        // A step a tick is too many to be read out.
        text.setAttribute('aria-live', playing ? 'off' : 'polite');
        const disabled = { previous: at === null, next: record !== null && at === record.steps.length - 1,
                           play: asked !== null };
        for (const button of section.querySelectorAll('[data-action]')) {
            button.setAttribute('aria-disabled', String(disabled[button.dataset.action] ?? false));
        }
        if (differ(state, before, 'record', 'at', 'asked', 'unread', 'guesses')) {
            say(state);
            light(asked === null ? stepOf(state) : null);
        }
        // In a live region that stands empty until the last question is
        // met, so that the score is read out as it comes.
        const scored = score(state);
        if (guesses !== before.guesses) {
            const { right, wrong, skipped } = scored ?? {};
            shown.replaceChildren(...scored === null ? [] : [both(`Σωστές ${right}, λάθος ${wrong}, χωρίς απάντηση ${skipped}`,
                                                                  `${right} right, ${wrong} wrong, ${skipped} skipped`)]);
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
        const { sorted } = state.record;
        const question = asking(state);
        if (question !== null) {
            const row = question.k + 1;
            const asked = question.kind === 'pile' ?
                [`Ράβδος ${rod}: πόσες χάντρες θα στοιβαχτούν σε αυτή;`, `Rod ${rod}: how many beads will pile on it?`] :
                [`Ράβδος ${rod}: μόλις διαβαστεί, πόσες χάντρες μετρά η σειρά ${row} από πάνω;`,
                 `Rod ${rod}: once it is read, how many beads does row ${row} from the top count?`];
            const again = state.unread ? ['Γράψτε έναν ακέραιο. ', 'Type a whole number. '] : ['', ''];
            text.replaceChildren(both(again[0] + asked[0], again[1] + asked[1]));
            return;
        }
        let greek;
        let english;
        if (loop === 'drop') {
            greek = `${pile === 1 ? 'τη φτάνει 1 τιμή' : `τη φτάνουν ${pile} τιμές`}, και η στοίβα της είναι ${pile}`;
            english = `${pile} value${pile === 1 ? ' reaches' : 's reach'} it; its pile is ${pile}`;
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
        // The verdict on the question of this step, where it was guessed.
        const { question: here, guessed } = met(state) ?? {};
        const verdicts = {
            right: ['Σωστά. ', 'Right. '],
            pile: [`Όχι, η στοίβα της είναι ${pile}. `, `Not so: its pile is ${pile}. `],
            counter: [`Όχι, η σειρά ${here?.k + 1} μετρά ${here?.answer}. `, `Not so: row ${here?.k + 1} counts ${here?.answer}. `],
        };
        const verdict = { right: verdicts.right, wrong: verdicts[here?.kind] }[guessed] ?? ['', ''];
        text.replaceChildren(both(`${verdict[0]}Ράβδος ${rod}: ${greek}`, `${verdict[1]}Rod ${rod}: ${english}`));
    }

    // Lights the line that the step runs, with its variables' values: j and
    // the pile; on the rows, each row's threshold and counter, the counters
    // that the pile reached marked.
    // Where the source stands below the figure, the step shows the line too,
    // under its words, so that the line stays in view with the figure.
    function light(step) {
        for (const line of lines) {
            line.classList.remove('lit');
        }
        values.hidden = step === null;
        stepLine.hidden = step === null;
        if (step === null) {
            return;
        }
        const { loop, j, pile, told } = step;
        const line = lit[loop];
        line.classList.add('lit');
        stepLine.textContent = line.textContent.trim();
        stepLine.dataset.line = Number(about.line) + lines.indexOf(line);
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
        // Beside the figure, the values above the source stay in view with
        // the lit line.
        if (beside.matches) {
            reveal(line, values);
        } else {
            reveal(stepLine);
        }
    }
}
