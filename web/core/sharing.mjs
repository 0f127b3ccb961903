// The room of the session's link, the code of a frame that shows it, and
// the lesson as a package for a learning platform: given as the session
// now is, in the language it is read in and the modes chosen, and copied
// or saved; or why there is none. It owns that part of the state, its
// actions, and the words of the notices that the console shows.
import { asks, chain, focus, reveal, unreachable } from './change.mjs';
import { MASTERY } from './gradebook.mjs';
import { MAX_BYTES, linked, modes, sessionLink } from './link.mjs';
import { saying } from './words.mjs';

/**
 * @typedef {import('./state.mjs').State} State
 * @typedef {import('./change.mjs').Change} Change
 * @typedef {import('./change.mjs').Step} Step
 * @typedef {import('./session.mjs').Notice} Notice
 * @typedef {import('./words.mjs').Say} Say
 *
 * @typedef {object} Sharing
 * @property {'share' | 'embed' | null} offered  the session's link, or the code of a frame that shows it, is given
 *
 * @typedef {{ type: 'share' } | { type: 'embed' } | { type: 'copied', on: 'share' | 'embed', ok: boolean }
 *     | { type: 'package' }} SharingAction
 */

/** @type {Sharing} */
export const anew = { offered: null };
// Its buttons, by their data-action, and what each asks.
export const buttons = /** @type {const} */ ({ share: { type: 'share' }, embed: { type: 'embed' }, package: { type: 'package' } });

// The size of a course page's frame, where its column is wide enough; in a
// narrower one, as on a phone, the frame takes the column's width.
const FRAME = { width: 900, height: 650 };
/** @param {string} text */
const html = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
// The page in a package, which its manifest names.
const PACKAGED_PAGE = 'beadsort.html';
/**
 * A frame's code, its attributes' values written as HTML does.
 * @param {string} link
 * @param {string} title
 */
const frame = (link, title) => `<iframe src="${html(link)}" title="${html(title)}" width="${FRAME.width}" ` +
    `height="${FRAME.height}" style="width:100%;max-width:${FRAME.width}px" loading="lazy" allow="fullscreen"></iframe>`;

/**
 * A notice, in words.
 * @param {Notice} notice
 * @param {Say} say
 */
export function noticed(notice, say) {
    switch (notice.type) {
    case 'unused':
        return say.count(notice.values ? 'unusedValues' : 'unusedLines', notice.count);
    case 'long link':
        return say('longLink', notice.bytes, MAX_BYTES);
    case 'unreadable link':
        return say('unreadable');
    case 'long session':
        return say('longSession', notice.bytes, MAX_BYTES);
    case 'from disk':
        return say('fromDisk', say(notice.on === 'share' ? 'theLink' : 'theEmbed'));
    case 'copied':
        return say(notice.on === 'share' ? 'copiedLink' : 'copiedEmbed');
    case 'not copied':
        return say('notCopied');
    case 'packaged':
        return say('packaged', notice.name);
    case 'unrecorded':
        return say('unrecorded');
    default:
        return unreachable(notice);
    }
}

/**
 * The link or the embed code given, and copied; or why there is none: a
 * session too long for a link, or a page opened from disk, which students
 * cannot reach.
 * @param {'share' | 'embed'} on
 * @returns {Step}
 */
const give = (on) => (state) => {
    const { link, why } = linked(state);
    if (state.page.startsWith('file:') || link === undefined) {
        return chain(state, () => ({ offered: null, notice: why ?? { type: 'from disk', on } }), reveal('notice'));
    }
    return chain(state, () => ({ offered: on }), focus(on), reveal(on),
                 asks({ type: 'copy', on, text: on === 'share' ? link : frame(link, saying(state)('embedTitle')) }));
};

/**
 * The manifest of a package of SCORM 1.2: the lesson, one item that passes
 * at the mastery score, and its page, a SCO, the package's one file.
 * @param {string} name
 * @param {string} title
 */
const manifest = (name, title) => `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="${name}" version="1" xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2" \
xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
<metadata><schema>ADL SCORM</schema><schemaversion>1.2</schemaversion></metadata>
<organizations default="lesson"><organization identifier="lesson"><title>${html(title)}</title>
<item identifier="item" identifierref="page"><title>${html(title)}</title><adlcp:masteryscore>${MASTERY}</adlcp:masteryscore></item>
</organization></organizations>
<resources><resource identifier="page" type="webcontent" adlcp:scormtype="sco" href="${PACKAGED_PAGE}">\
<file href="${PACKAGED_PAGE}"/></resource></resources>
</manifest>
`;

/** @type {{ [T in SharingAction['type']]: (state: State, action: Extract<SharingAction, { type: T }>) => Change | undefined }} */
export const handlers = {
    share: (state) => give('share')(state),
    embed: (state) => give('embed')(state),
    // A copy made, or refused, said each time.
    copied(state, { on, ok }) {
        const { notice } = state;
        const copy = (notice?.type === 'copied' || notice?.type === 'not copied' ? notice.copy : 0) + 1;
        return chain(state, () => ({ notice: { type: ok ? 'copied' : 'not copied', on, copy } }), reveal('notice'));
    },
    // The lesson as a package, which opens at the session's lesson, or,
    // where a link could not hold its lines, at the values that the program
    // took, which sort the same: named after its values, its modes and its
    // language, and made the same each time; said each time.
    package(state) {
        const { record, notice } = state;
        if (record === null) {
            return undefined;
        }
        const [lines, values] = [state.lines, record.entered.map(String)].map((typed) => sessionLink('', typed, state.lang, modes(state)).link);
        const link = /** @type {string} */ (lines ?? values);
        const name = ['beadsort', ...record.entered, ...modes(state), state.lang].join('-');
        const copy = (notice?.type === 'packaged' ? notice.copy : 0) + 1;
        return chain(state, () => ({ notice: { type: 'packaged', name: `${name}.zip`, copy } }), reveal('notice'), asks({
            type: 'package', name: `${name}.zip`, page: PACKAGED_PAGE, lesson: link.slice(1),
            manifest: manifest(name, `${saying(state)('embedTitle')} (${record.entered.join(', ')})`) }));
    },
};

/**
 * What is given, as the session now is: the link, or the code of a frame.
 * @param {State} state
 * @param {Say} say
 */
export function offeredShown(state, say) {
    const { link = null } = state.offered === null ? {} : linked(state);
    return { shared: state.offered === 'share' ? link : null,
             embed: state.offered === 'embed' && link !== null ? frame(link, say('embedTitle')) : null };
}
