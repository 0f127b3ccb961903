// The page's one state, each room of the core owning a part of it: where
// the page stands (setting.mjs), the session and its runs (session.mjs),
// its link and its package (sharing.mjs), the lesson (lesson.mjs), the quiz
// (quiz.mjs), the fall built by hand (building.mjs) and what a learning
// platform is told (gradebook.mjs); and the state the page opens in, with
// its words. What
// may change it, each room's actions, and what a change may ask of the
// page, the commands of change.mjs.
import { building } from './building.mjs';
import { gradebook } from './gradebook.mjs';
import { lesson } from './lesson.mjs';
import { quiz } from './quiz.mjs';
import { session } from './session.mjs';
import { setting } from './setting.mjs';
import { anew as sharing } from './sharing.mjs';

/**
 * @typedef {import('./setting.mjs').Setting & import('./session.mjs').Session & import('./sharing.mjs').Sharing
 *     & import('./lesson.mjs').Lesson
 *     & import('./quiz.mjs').Quiz & import('./building.mjs').Building & import('./gradebook.mjs').Gradebook} State
 * @typedef {import('./setting.mjs').SettingAction | import('./session.mjs').SessionAction | import('./sharing.mjs').SharingAction
 *     | import('./lesson.mjs').LessonAction
 *     | import('./quiz.mjs').QuizAction | import('./building.mjs').BuildingAction | import('./sheet.mjs').SheetAction
 *     | import('./gradebook.mjs').GradebookAction
 *     | { type: 'typed', field: 'line' | 'guess', text: string } | { type: 'typed', field: 'count', k: number, text: string }
 *     } Action
 *   what the learner, the run and the browser do, each told the core; those of a run carry its number, and a
 *   wait over its own; a field's text as typed, in one idiom for all three
 */

/**
 * The state the page opens in, speaking these words: no run yet.
 * @param {import('./words.mjs').Words} words
 * @returns {State}
 */
export const initial = (words) => ({ ...setting(words), ...session, ...sharing, ...lesson, ...quiz, ...building, ...gradebook });
