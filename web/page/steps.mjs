// The steps of the program's two loops, drawn from what the core shows of
// the state: the controls that step and play, the step said in a sentence,
// the line of the sort's own source that the step runs, lit, with its
// variables' values, all as the program told them; and, guessing first,
// the question, the field for the guess, and the score; the lesson full
// screen. Stepping, playing and the speed are buttons and a list, and keys
// while the lesson has the focus, but for those typed in a field; each
// goes to the core.
import { stepsShown } from '../core/shown.mjs';
import { keyed } from '../core/update.mjs';
import { write } from './write.mjs';

/**
 * @typedef {import('../core/update.mjs').State} State
 * @typedef {import('../core/update.mjs').Action} Action
 */

// What each of the steps' buttons asks of the core.
/** @type {Record<string, Action>} */
const clicked = { start: { type: 'start' }, previous: { type: 'previous' }, next: { type: 'next' },
                  play: { type: 'play' }, guess: { type: 'guess' }, fullscreen: { type: 'project' } };

/**
 * The sort's loops are given by sort(), unpacked when they are first shown;
 * about holds their file's name, their first line, and the line that each
 * loop's step runs, which the build found.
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
    const buttons = /** @type {HTMLElement[]} */ ([...section.querySelectorAll('[data-action]')]);
    /** @type {HTMLElement[]} */
    let lines = [];
    /** @type {{ drop: HTMLElement, rows: HTMLElement } | null} */
    let lit = null;
    function build() {
        lines = sort().split('\n').map((line) => Object.assign(document.createElement('span'),
                                                                { className: 'line', textContent: `${line}\n` }));
        lit = { drop: lines[Number(about.drop)], rows: lines[Number(about.rows)] };
        find(source, '.file').textContent = about.file ?? '';
        const listing = find(source, '.code');
        listing.style.setProperty('--first', String(Number(about.line) - 1));
        listing.replaceChildren(...lines);
    }

    for (const button of buttons) {
        button.addEventListener('click', () => dispatch(clicked[button.dataset.action ?? '']));
    }
    /** @type {HTMLElement} */ (section.closest('#lesson')).addEventListener('keydown', (event) => {
        const on = /** @type {Element} */ (event.target);
        const action = event.altKey || event.ctrlKey || event.metaKey ? null :
            keyed(event.key, on.closest('select') ? 'list' : on.closest('input') ? 'field' : on.closest('button') ? 'button' : 'lesson');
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
        const shown = stepsShown(state, words);
        source.hidden = !shown.source;
        if (shown.source && lit === null) {
            build();
        }
        speed.value = String(shown.speed);
        section.classList.toggle('playing', shown.playing);
        for (const button of buttons) {
            const action = /** @type {keyof typeof shown.disabled | 'guess' | 'fullscreen'} */ (button.dataset.action);
            if (action === 'guess') {
                button.setAttribute('aria-pressed', String(shown.guessing));
            } else if (action === 'fullscreen') {
                button.setAttribute('aria-pressed', String(shown.fullscreen));
                button.hidden = !shown.full;
            } else {
                button.setAttribute('aria-disabled', String(shown.disabled[action] ?? false));
            }
        }
        // A new question, a new guess.
        if (shown.asked !== asked) {
            asked = shown.asked;
            guess.value = '';
        }
        /** @type {HTMLElement} */ (guess.parentElement).hidden = shown.asked === null;
        // A step a tick is too many to be read out.
        text.setAttribute('aria-live', shown.playing ? 'off' : 'polite');
        write(text, shown.words);
        // In a live region that stands empty until every question is met,
        // so that the score is read out as it comes.
        write(score, shown.score);

        // The line that the step runs, lit, with its variables' values: j
        // and the pile; on the rows, each row's threshold and counter, the
        // counters that the pile reached marked. Where the source stands
        // below the figure, the step shows the line too, under its words.
        const line = shown.lit && lit ? lit[shown.lit] : null;
        for (const each of lines) {
            each.classList.toggle('lit', each === line);
        }
        values.hidden = line === null;
        stepLine.hidden = line === null;
        if (line !== null) {
            stepLine.textContent = (line.textContent ?? '').trim();
            stepLine.dataset.line = String(Number(about.line) + lines.indexOf(line));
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
