// The steps of the program's two loops, drawn from what the core shows of
// the state: the controls that step and play, the step said in a sentence,
// the line of the sort's own source that the step runs, lit, with its
// variables' values, all as the program told them; and, guessing first,
// the question, the field for the guess, and the score; the lesson full
// screen. Stepping, playing and the speed are buttons and a list, and keys
// in the lesson, or anywhere while it is full screen; each goes to the
// core.
import { lessonKey } from '../core/acts.mjs';
import { stepsShown } from '../core/shown.mjs';
import { buttons } from './buttons.mjs';
import { write } from './write.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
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
 * @param {import('../core/words.mjs').Words} words
 */
export function steps(section, source, sort, about, dispatch, words) {
    /** @param {ParentNode} within @param {string} selector */
    const find = (within, selector) => /** @type {HTMLElement} */ (within.querySelector(selector));
    const [text, stepLine, score] = ['.step-text', '.step-line', '.score'].map((selector) => find(section, selector));
    const speed = /** @type {HTMLSelectElement} */ (find(section, '.speed'));
    const guess = /** @type {HTMLInputElement} */ (find(section, '#guess'));
    const values = find(source, '.values');
    const lesson = /** @type {HTMLElement} */ (section.closest('#lesson'));
    const listing = { first: Number(about.line), drop: Number(about.drop), rows: Number(about.rows) };
    const wired = buttons(section, /** @type {const} */ (['start', 'previous', 'next', 'play']), dispatch);
    /** @type {HTMLElement[]} */
    let lines = [];
    function build() {
        lines = sort().split('\n').map((line) => Object.assign(document.createElement('span'),
                                                                { className: 'line', textContent: `${line}\n` }));
        find(source, '.file').textContent = about.file ?? '';
        const code = find(source, '.code');
        code.style.setProperty('--first', String(listing.first - 1));
        code.replaceChildren(...lines);
    }

    // Whether the lesson is full screen, where every key that is not typed
    // is the lesson's.
    let full = false;
    document.addEventListener('keydown', (event) => {
        const on = /** @type {Element} */ (event.target);
        // The run's end, which has the focus once it is over, leads to the
        // lesson.
        const where = on.closest('select, .build-rods, .row-fields, #build') ? 'list' : !lesson.contains(on) && !on.closest('#ended') ? 'page' :
            on.closest('input') ? 'field' : on.closest('button') ? 'button' : 'lesson';
        const action = event.altKey || event.ctrlKey || event.metaKey ? null : lessonKey(event.key, where, full);
        if (action !== null) {
            event.preventDefault();
            dispatch(action);
        }
    });
    speed.addEventListener('change', () => dispatch({ type: 'speed', ms: Number(speed.value) }));
    // The guess is checked by Enter; the terminal's keys are not taken.
    guess.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && !event.isComposing) {
            event.preventDefault();
            dispatch({ type: 'answer', text: guess.value });
        }
    });
    // The question that the field was last shown for, and the values drawn.
    /** @type {string | null} */
    let asked = null;
    let drawn = '';

    /** @param {State} state */
    return (state) => {
        const shown = stepsShown(state, words, listing);
        full = shown.fullscreen;
        Object.assign(section, shown.steps);
        Object.assign(source, shown.source);
        if (!shown.source.hidden && lines.length === 0) {
            build();
        }
        speed.value = shown.speed;
        section.classList.toggle('playing', shown.playing);
        for (const [action, button] of wired) {
            Object.assign(button, shown.buttons[action]);
        }
        // A new question, a new guess.
        if (shown.guess.asked !== asked) {
            asked = shown.guess.asked;
            guess.value = '';
        }
        /** @type {HTMLElement} */ (guess.parentElement).hidden = shown.guess.hidden;
        text.setAttribute('aria-live', shown.live);
        write(text, shown.words);
        // In a live region that stands empty until every question is met,
        // so that the score is read out as it comes.
        write(score, shown.score);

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
