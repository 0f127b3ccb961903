// The page's own words, in its language, drawn from the state: the page's
// language mark, every element's text and label that the template names by
// a row of the table of words (data-text, data-label), the switch between
// languages, and the example link, in the language too; and whether the
// page is framed, which shows it compact, and its help open or behind its
// control. The switch, the example and the help's control go to the core.
import { LANGUAGES } from '../core/words.mjs';

/**
 * @typedef {import('../core/update.mjs').State} State
 * @typedef {import('../core/update.mjs').Action} Action
 * @typedef {import('../core/words.mjs').Words} Words
 */

// The example: values equal, a 0, a 50 and one out of range.
const EXAMPLE = '7,3,51,50,0,12,3,9,1,44,3';

/**
 * @param {Document} page
 * @param {(action: Action) => void} dispatch
 * @param {Words} words
 */
export function texts(page, dispatch, words) {
    const root = page.documentElement;
    const switcher = /** @type {HTMLSelectElement} */ (page.getElementById('language'));
    const example = /** @type {HTMLAnchorElement} */ (page.getElementById('example'));
    const help = /** @type {HTMLDetailsElement} */ (page.querySelector('.help'));
    help.addEventListener('toggle', () => dispatch({ type: 'help', open: help.open }));
    const texted = /** @type {HTMLElement[]} */ ([...page.querySelectorAll('[data-text]')]);
    const labelled = /** @type {HTMLElement[]} */ ([...page.querySelectorAll('[data-label]')]);
    switcher.replaceChildren(...LANGUAGES.map((lang, n) => Object.assign(page.createElement('option'),
                                                                           { value: lang, lang, textContent: String(words.named[n]) })));
    switcher.addEventListener('change', () => dispatch({ type: 'language', lang: /** @type {typeof LANGUAGES[number]} */ (switcher.value) }));
    // Followed, the example opens as a link does, in an entry of the
    // history of its own, even where it is the address already.
    example.addEventListener('click', (event) => {
        event.preventDefault();
        dispatch({ type: 'open', address: example.href, languages: navigator.languages, follow: true });
    });
    let shown = '';

    // Drawn once the page is open, in the language that it opens in.
    /** @param {State} state */
    return (state) => {
        root.toggleAttribute('data-framed', state.framed);
        help.open = state.help;
        if (state.lang === shown || state.run === 0) {
            return;
        }
        shown = state.lang;
        const column = LANGUAGES.indexOf(state.lang);
        /** @param {HTMLElement} element @param {'text' | 'label'} kind */
        const row = (element, kind) => words[element.dataset[kind] ?? ''][column];
        root.lang = state.lang;
        switcher.value = state.lang;
        for (const element of texted) {
            const text = row(element, 'text');
            // A text that one language does not need stands only in the others.
            if (words[element.dataset.text ?? ''].includes(null)) {
                element.hidden = text === null;
            }
            element.textContent = text;
        }
        for (const element of labelled) {
            element.setAttribute('aria-label', String(row(element, 'label')));
        }
        example.href = `#${state.lang}:${EXAMPLE}`;
    };
}
