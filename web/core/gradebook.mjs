// The room of the school's learning platform, where the page is a lesson in
// one: what the platform is told of the learner's run, in the terms of
// SCORM 1.2 (the lesson's status, its score, each answer, the time spent,
// and the run kept to come back to, of kept.mjs). The page finds the
// platform and tells here what it keeps; what the platform is to be told,
// this room asks of the page as commands. Without a platform, it does
// nothing.
import { drawnRows } from './building.mjs';
import { chain, reveal } from './change.mjs';
import { kept, readKept, restore } from './kept.mjs';
import { questions, quizzed, score } from './questions.mjs';
import { whole } from './quiz.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./change.mjs').Change} Change
 * @typedef {import('./change.mjs').Step} Step
 * @typedef {'passed' | 'failed' | 'completed' | 'incomplete'} Status
 * @typedef {{ id: string, response: string | null, correct: string, result: 'correct' | 'wrong' }} Answer
 *   an answer as the platform keeps it, none given where it was passed by
 *
 * @typedef {object} Gradebook
 * @property {'none' | 'found' | 'left'} platform  a platform takes the lesson's results; or the learner has left it
 * @property {boolean} refused  the platform refused a call, which the page said
 * @property {number} mastery  the score that passes
 * @property {number} began  when the platform's session began, by the page's clock, in ms
 * @property {number} interactions  how many answers the platform holds
 * @property {{ status: string, raw: string, kept: string }} told  what the platform holds: the status, the score, and
 *   the run kept but for its step
 * @property {import('./kept.mjs').Kept | null} resuming  the run that the platform kept, until the program has sorted it again
 * @property {string[]} reported  the answers of this run that the platform was given
 * @property {{ lines: string[], modes: import('./link.mjs').Mode[] } | null} packaged  the lesson that the page was
 *   packaged with, its lines and modes, which alone a platform grades
 *
 * The platform found, and what it keeps, as its API gives it; a call that
 * it refused; the page left, by its clock.
 * @typedef {{ type: 'platform', at: number, status: string, raw: string, kept: string, interactions: string, mastery: string }
 *     | { type: 'refused' } | { type: 'leave', at: number }} GradebookAction
 */

// The score that passes, where the platform names none: the package names it.
export const MASTERY = 50;

// What each run makes anew: no answer of it given.
/** @type {Pick<Gradebook, 'reported'>} */
export const anew = { reported: [] };
/** @type {Gradebook} */
export const gradebook = {
    ...anew, platform: 'none', refused: false, mastery: MASTERY, began: 0, interactions: 0,
    told: { status: '', raw: '', kept: '' }, resuming: null, packaged: null,
};

/**
 * Whether the run is the lesson that a platform grades: the one that the
 * page was packaged with, not values of the learner's own; any, where it
 * was packaged with none.
 * @param {State} state
 */
const ofLesson = (state) => state.record !== null && (state.packaged === null || state.packaged.lines.join('\n') === state.lines.join('\n'));

/**
 * The lesson's status and score: complete once the program has sorted the
 * lesson; or, with a quiz or the fall built first, in the modes that it was
 * packaged with, or else those on, once each is done, passed or failed by
 * the score of all their answers, the building's at its first check.
 * @param {State} state
 * @returns {{ status: Status, raw: number | null }}
 */
export function graded(state) {
    const { record, packaged } = state;
    if (record === null || !ofLesson(state)) {
        return { status: 'incomplete', raw: null };
    }
    const [guess, build] = [packaged?.modes.includes('guess') ?? state.guessing, packaged?.modes.includes('build') ?? state.building];
    const quiz = guess ? questions(state).filter((question) => quizzed(state, question)).length : 0;
    const scored = score(state);
    /** @type {({ right: number, of: number } | null)[]} */
    const parts = [
        ...quiz > 0 ? [scored && { right: scored.right, of: quiz }] : [],
        ...build ? [state.first && { right: state.first.rods + state.first.rows, of: record.piles.length + record.sorted.length }] : [],
    ];
    if (parts.length === 0) {
        return { status: 'completed', raw: null };
    }
    if (parts.includes(null)) {
        return { status: 'incomplete', raw: null };
    }
    const [right, of] = parts.reduce((sum, part) => [sum[0] + (part?.right ?? 0), sum[1] + (part?.of ?? 0)], [0, 0]);
    const raw = Math.round(100 * right / of);
    return { status: raw >= state.mastery ? 'passed' : 'failed', raw };
}

/**
 * The run's answers: each question of the quiz met, and each rod's pile and
 * each row's count at the building's first check, against what the page
 * checked it by: the program's pile, the count of the learner's drawing.
 * @param {State} state
 * @returns {Answer[]}
 */
export function answers(state) {
    const { record, wrong } = state;
    if (record === null || !ofLesson(state)) {
        return [];
    }
    /** @type {Answer[]} */
    const quiz = questions(state).flatMap((question, n) => {
        const guess = state.guesses[n];
        return guess === undefined || !quizzed(state, question) ? [] : [{
            id: question.type === 'pile' ? `pile-rod-${question.j + 1}` : `count-row-${question.k + 1}-rod-${question.j + 1}`,
            response: guess.type === 'skipped' ? null : guess.said, correct: String(question.answer),
            result: guess.type === 'right' ? 'correct' : 'wrong',
        }];
    });
    if (state.first === null || wrong === null) {
        return quiz;
    }
    const drawn = drawnRows(state.built, record.sorted.length);
    /** @param {boolean} mark @returns {Answer['result']} */
    const result = (mark) => (mark ? 'wrong' : 'correct');
    return [
        ...quiz,
        ...state.built.map((height, j) => ({ id: `build-rod-${j + 1}`, response: String(height), correct: String(record.piles[j]),
                                             result: result(wrong.rods[j]) })),
        ...state.counted.map((text, k) => ({ id: `build-row-${k + 1}`, response: whole(text)?.toString() ?? null,
                                             correct: String(drawn[k]), result: result(wrong.rows[k]) })),
    ];
}

// The statuses in the order that they move on: a lesson passed or failed
// is not taken back to complete, nor any to incomplete; those of a
// platform's own come before all.
/** @type {Record<string, number>} */
const ORDER = { incomplete: 1, completed: 2, failed: 3, passed: 3 };
/**
 * What the platform is to be told after a change: the status where it
 * moves on, passed and failed either way; the score where it changes; the
 * run's answers not yet given; and, with any of those or as an answer or
 * a check changes it, the run kept, once the program has ended, unless a
 * run kept before is still to be taken up. Each told, the platform commits
 * it. As the page is left, at this time, it is told the time spent too,
 * and the run as it stands, and its session ends.
 * @param {State} state
 * @param {number | null} [left]
 * @returns {Change | undefined}
 */
export function reporting(state, left = null) {
    if (state.platform !== 'found') {
        return undefined;
    }
    const { status, raw } = graded(state);
    const { told } = state;
    const moved = status !== told.status && ORDER[status] >= (ORDER[told.status] ?? 0);
    const scored = raw === null || String(raw) === told.raw ? null : String(raw);
    const given = answers(state).filter((answer) => !state.reported.includes(answer.id));
    const run = state.resuming === null && (state.status !== null || left !== null) ? kept(state) : null;
    const stepless = run && JSON.stringify({ ...JSON.parse(run), at: null });
    if (left === null && !moved && scored === null && given.length === 0 && (stepless === null || stepless === told.kept)) {
        return undefined;
    }
    const values = /** @type {[string, string][]} */ ([
        ...moved ? [['cmi.core.lesson_status', status]] : [],
        ...scored === null ? [] : [['cmi.core.score.raw', scored], ['cmi.core.score.min', '0'], ['cmi.core.score.max', '100']],
        ...given.flatMap(({ id, response, correct, result }, n) => {
            const at = `cmi.interactions.${state.interactions + n}.`;
            return [[`${at}id`, id], [`${at}type`, 'numeric'], ...response === null ? [] : [[`${at}student_response`, response]],
                    [`${at}correct_responses.0.pattern`, correct], [`${at}result`, result]];
        }),
        ...run === null ? [] : [['cmi.suspend_data', run]],
        ...left === null ? [] : [['cmi.core.session_time', timespan(left - state.began)], ['cmi.core.exit', 'suspend']],
    ]);
    return {
        told: { status: moved ? status : told.status, raw: scored ?? told.raw, kept: stepless ?? told.kept },
        reported: [...state.reported, ...given.map((answer) => answer.id)], interactions: state.interactions + given.length,
        commands: [{ type: 'report', values, finish: left !== null }],
    };
}

/**
 * The run that the platform kept, restored once the program has sorted it
 * again; what the platform holds of its answers is not given again.
 * @type {Step}
 */
export const takeUp = (state) => (state.resuming === null || state.record === null ? undefined :
    chain(state, restore, (now) => ({ reported: answers(now).map((answer) => answer.id) })));

/**
 * A time as SCORM 1.2 writes it: hours, minutes and seconds, HHHH:MM:SS.
 * @param {number} ms
 */
export function timespan(ms) {
    const seconds = Math.max(0, Math.floor(ms / 1000));
    return [Math.min(9999, Math.floor(seconds / 3600)), Math.floor(seconds / 60) % 60, seconds % 60]
        .map((count, n) => String(count).padStart(n === 0 ? 4 : 2, '0')).join(':');
}

/** @type {{ [T in GradebookAction['type']]: (state: State, action: Extract<GradebookAction, { type: T }>) => Change | undefined }} */
export const handlers = {
    // The platform found: what it keeps of a visit before, the status, the
    // score and the answers that it holds, and the score that passes.
    platform(state, action) {
        const mastery = /^\d+(\.\d+)?$/.test(action.mastery) ? Number(action.mastery) : MASTERY;
        return { platform: 'found', began: action.at, mastery, interactions: Number(action.interactions) || 0,
                 told: { status: action.status, raw: action.raw, kept: '' }, resuming: readKept(action.kept) };
    },
    // Said once: the lesson goes on all the same.
    refused: (state) => (state.refused ? undefined :
        chain(state, () => ({ refused: true, notice: { type: 'unrecorded' } }), reveal('notice'))),
    // The page left: the platform is told all, and its session ends.
    leave: (state, { at }) => (state.platform === 'found' ? { ...reporting(state, at), platform: 'left' } : undefined),
};
