// The steps of the program's two loops, drawn from what the core shows of
// the state: the controls that step and play, the speeds to play at, the
// step said in a sentence, the line of the sort's own source that the step
// runs, lit, with its variables' values, all as the program told them; and,
// guessing first, the field for a guess, whose text is the core's, and the
// score. Stepping, playing, the speed and the guess each go to the core.
// Nothing of it is made until there is a sort to step through.
import { stepsShown } from '../core/steps.mjs';
import { quizShown } from '../core/quiz.mjs';
import { wire } from './buttons.mjs';
import { fill, find, write } from './dom.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {(state: State, shown: NonNullable<ReturnType<typeof stepsShown>>) => void} Draw
 */

/**
 * The sort's loops are given by sort(), unpacked when they are first shown;
 * about holds their file's name, their first line, and the listing's lines
 * that each loop's step runs, which the build found.
 * @param {HTMLElement} section
 * @param {HTMLElement} source
 * @param {() => string} sort
 * @param {DOMStringMap} about
 * @param {(action: Action) => void} dispatch
 */
export function steps(section, source, sort, about, dispatch) {
    const listing = { first: Number(about.line), drop: Number(about.drop), rows: Number(about.rows) };
    /** @type {Draw | null} */
    let draw = null;
    /** @param {State} state */
    return (state) => {
        const shown = stepsShown(state, listing);
        if (shown === null) {
            source.hidden = true;
        } else {
            draw ??= make(section, source, sort, about, listing, dispatch);
            draw(state, shown);
        }
    };
}

/**
 * The steps and the source made, once there is a sort to step through:
 * what draws them.
 * @param {HTMLElement} section
 * @param {HTMLElement} source
 * @param {() => string} sort
 * @param {DOMStringMap} about
 * @param {import('../core/lesson.mjs').Listing} listing
 * @param {(action: Action) => void} dispatch
 * @returns {Draw}
 */
function make(section, source, sort, about, listing, dispatch) {
    const [text, stepLine, score, play, pause] = ['.step-text', '.step-line', '.score', '.play', '.pause']
        .map((selector) => find(section, selector));
    const list = /** @type {HTMLSelectElement} */ (find(section, '.speed'));
    const guess = /** @type {HTMLInputElement} */ (find(section, '#guess'));
    const values = find(source, '.values');
    const wired = wire(section, /** @type {const} */ (['start', 'previous', 'next', 'play']), dispatch);
    // The sort's source, as its file has it.
    const lines = sort().split('\n').map((line) => Object.assign(document.createElement('span'),
                                                                   { className: 'line', textContent: `${line}\n` }));
    find(source, '.file').textContent = about.file ?? '';
    const code = find(source, '.code');
    code.style.setProperty('--first', String(listing.first - 1));
    code.replaceChildren(...lines);
    list.addEventListener('change', () => dispatch({ type: 'speed', ms: Number(list.value) }));
    guess.addEventListener('input', () => dispatch({ type: 'typed', field: 'guess', text: guess.value }));
    // The speeds as last drawn, and the values.
    let speeds = '';
    let drawn = '';

    return (state, shown) => {
        const quiz = quizShown(state);
        section.hidden = shown.hidden;
        Object.assign(source, shown.source);
        const options = JSON.stringify(shown.speeds);
        if (options !== speeds) {
            speeds = options;
            list.replaceChildren(...shown.speeds.map(({ value, text: said }) => Object.assign(document.createElement('option'),
                                                                                               { value, textContent: said })));
        }
        list.value = shown.speed;
        play.hidden = shown.playing;
        pause.hidden = !shown.playing;
        for (const [action, button] of wired) {
            Object.assign(button, shown.buttons[action]);
        }
        /** @type {HTMLElement} */ (guess.parentElement).hidden = quiz.guess.hidden;
        fill(guess, quiz.guess.text);
        text.setAttribute('aria-live', shown.live);
        write(text, shown.words);
        // In a live region that stands empty until there is something to
        // say, so that the score is read out as it comes.
        write(score, quiz.score);

        // The line that the step runs, lit, with its variables' values; where
        // the source stands below the figure, under the step's words too.
        const line = shown.line === null ? null : lines[shown.line];
        for (const each of lines) {
            each.classList.toggle('lit', each === line);
        }
        values.hidden = line === null;
        stepLine.hidden = line === null;
        write(stepLine, line?.textContent?.trim() ?? null);
        if (shown.number !== null) {
            stepLine.dataset.line = shown.number;
        }
        const key = JSON.stringify(shown.values);
        if (key !== drawn) {
            drawn = key;
            values.querySelector('tbody')?.replaceChildren(...shown.values.map(([name, cells, grew = []]) => {
                const row = document.createElement('tr');
                row.append(Object.assign(document.createElement('th'), { scope: 'row', textContent: name }),
                           ...cells.map((value, k) => Object.assign(document.createElement('td'),
                                                                     { textContent: value, className: grew[k] ? 'grew' : '' })));
                return row;
            }));
        }
    };
}
