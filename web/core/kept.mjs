// The run as a learning platform keeps it, to come back to: its lines,
// language and modes, the step shown and the answers so far, within what
// the strictest platforms keep; read back, checked, and restored once the
// program has sorted it anew.
import { chain } from './change.mjs';
import { go } from './lesson.mjs';
import { modes } from './link.mjs';
import { questions } from './questions.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./change.mjs').Step} Step
 * @typedef {import('./link.mjs').Mode} Mode
 * @typedef {import('./questions.mjs').Guess} Guess
 *
 * The run kept: its lines, language and modes, the step shown, and the
 * answers so far.
 * @typedef {Pick<State, 'lines' | 'lang' | 'at' | 'from' | 'built' | 'counted' | 'misses' | 'first' | 'wrong' | 'overlaid'
 *     | 'gaveUp'> & { modes: Mode[], guesses: (Guess | null)[] }} Kept
 */

// The most that the strictest platforms keep of a run.
const KEPT_MOST = 4096;
// Of a guess or a count, the most that is kept: no answer is longer.
const SAID_MOST = 8;

/**
 * The run as the platform keeps it; its lines, where they would pass what
 * it keeps, the values that the program took, which sort the same, or
 * none where it took none.
 * @param {State} state
 */
export function kept(state) {
    /** @param {string} text */
    const cut = (text) => text.slice(0, SAID_MOST);
    /** @param {string[]} lines */
    const keep = (lines) => JSON.stringify(/** @type {Kept} */ ({
        lines, lang: state.lang, modes: modes(state),
        at: state.at, from: state.from, guesses: state.guesses.map((guess) => (guess ? { ...guess, said: cut(guess.said) } : null)),
        built: state.built, counted: state.counted.map(cut), misses: state.misses, first: state.first, wrong: state.wrong,
        overlaid: state.overlaid, gaveUp: state.gaveUp,
    }));
    const all = keep(state.lines);
    return all.length <= KEPT_MOST ? all : keep(state.record?.entered.map(String) ?? []);
}

/**
 * A run kept, as read back; null where it does not read as one, as of a
 * platform that mangled it. What it takes up, it checks as it does.
 * @param {string} kept
 * @returns {Kept | null}
 */
export function readKept(kept) {
    try {
        const run = JSON.parse(kept);
        return each(run?.lines, text) && each(run.modes, text) ? run : null;
    } catch {
        return null;
    }
}
/** @param {unknown} value */
const text = (value) => typeof value === 'string';
/** @param {unknown} value */
const flag = (value) => typeof value === 'boolean';
/**
 * Whether a list holds only values of this kind, and so many where given.
 * @param {unknown} list @param {(value: any) => boolean} kind @param {number} [length]
 */
const each = (list, kind, length) => Array.isArray(list) && list.every(kind) && (length ?? list.length) === list.length;

/**
 * The run kept, taken up once the program has sorted it again: its answers
 * as they were, and its step, where they are of this run.
 * @type {Step}
 */
export function restore(state) {
    const { resuming: run, record } = state;
    if (run === null || record === null) {
        return undefined;
    }
    const [rods, rows, number] = [record.piles.length, record.sorted.length, Number.isInteger];
    const { first, wrong, at } = run;
    const fits = each(run.built, number, rods) && each(run.misses, number, rods) && each(run.counted, text, rows) &&
        (wrong === null || (each(wrong?.rods, flag, rods) && each(wrong.rows, flag, rows) && each(wrong.differ, flag, rows))) &&
        each(run.guesses, (guess) => guess === null || (['right', 'wrong', 'skipped'].includes(guess?.type) && text(guess.said))) &&
        run.guesses.length <= questions(state).length && (first === null || (number(first?.rods) && number(first.rows))) &&
        number(run.from) && (at === null || (number(at) && at < record.steps.length));
    return chain(state, () => ({ resuming: null }), fits ? () => ({
        from: run.from, guesses: run.guesses.map((guess) => guess ?? undefined), built: run.built, counted: run.counted,
        misses: run.misses, first, wrong, overlaid: run.overlaid === true, gaveUp: run.gaveUp === true,
    }) : undefined, fits && at !== null ? (now) => go(now, at, { onward: true }) : undefined);
}

/**
 * The lines, language and modes of the run kept, which the page's first
 * run types in place of its own; none where there is none.
 * @param {State} state
 */
export function resumed(state) {
    const run = state.run === 0 ? state.resuming : null;
    return run && { lines: run.lines, modes: run.modes, lang: state.words.lang.includes(run.lang) ? run.lang : null, why: null };
}

