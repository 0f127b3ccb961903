// The school's learning platform, where the page is a lesson in one: its
// API looked for as SCORM 1.2 says, on the page's window and its parents,
// then on its opener's, a few levels up at most; its session begun, and
// what it keeps told the core; and what the core asks to tell it, set and
// committed. A call that it refuses, or that throws, is told the core,
// but an answer's: some platforms keep none, and lose nothing by it.
// Without a platform, nothing is called.

/**
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {{ LMSInitialize(empty: ''): unknown, LMSFinish(empty: ''): unknown, LMSGetValue(key: string): unknown,
 *     LMSSetValue(key: string, value: string): unknown, LMSCommit(empty: ''): unknown, LMSGetLastError(): unknown }} Api
 */

// How far up the parents the API is looked for.
const LEVELS = 7;

/**
 * The API on this window or a parent of it; null where there is none, or
 * where a parent of another site stops the search.
 * @param {Window | null} window
 * @returns {Api | null}
 */
function apiOf(window) {
    try {
        for (let at = window, level = 0; at !== null && level <= LEVELS; at = at.parent === at ? null : at.parent, level += 1) {
            const api = /** @type {Window & { API?: Api }} */ (at).API;
            if (api) {
                return api;
            }
        }
    } catch {
        // A parent of another site.
    }
    return null;
}

/** @param {(action: Action) => void} dispatch */
export function platform(dispatch) {
    const api = apiOf(window) ?? apiOf(window.opener);
    /**
     * A call's answer, as text; none where it throws.
     * @param {(api: Api) => unknown} call
     */
    const answer = (call) => {
        try {
            return String(call(/** @type {Api} */ (api)) ?? '');
        } catch {
            return '';
        }
    };
    /** Whether the platform took a call. @param {(api: Api) => unknown} call */
    const took = (call) => answer(call) === 'true' && answer((lms) => lms.LMSGetLastError()) === '0';
    const get = (/** @type {string} */ key) => answer((lms) => lms.LMSGetValue(key));
    return {
        // The platform's session begun, and what it keeps told the core.
        begin() {
            if (api === null) {
                return;
            }
            const begun = took((lms) => lms.LMSInitialize(''));
            dispatch({ type: 'platform', at: performance.now(), status: get('cmi.core.lesson_status'), raw: get('cmi.core.score.raw'),
                       kept: get('cmi.suspend_data'), interactions: get('cmi.interactions._count'),
                       mastery: get('cmi.student_data.mastery_score') });
            if (!begun) {
                dispatch({ type: 'refused' });
            }
        },
        /** @param {{ values: [string, string][], finish?: boolean }} report */
        report({ values, finish = false }) {
            const refused = values.filter(([key, value]) => !took((lms) => lms.LMSSetValue(key, value)) &&
                                                           !key.startsWith('cmi.interactions.'));
            const committed = took((lms) => lms.LMSCommit(''));
            const finished = !finish || took((lms) => lms.LMSFinish(''));
            if (refused.length > 0 || !committed || !finished) {
                dispatch({ type: 'refused' });
            }
        },
    };
}
