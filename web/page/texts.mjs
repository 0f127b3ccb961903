// The page's own words, in its language, drawn from what the core shows of
// the state: the page's language mark, every element's text and label that
// the template names by a row of the table of words (data-text,
// data-label), the page's description, the switch between languages, and
// the example's link; and whether the page is framed, which shows it
// compact, and its help open or behind its control. The switch, the
// example and the help's control go to the core.
import { textsShown } from '../core/setting.mjs';
import { find } from './dom.mjs';

/**
 * @typedef {import('../core/state.mjs').State} State
 * @typedef {import('../core/state.mjs').Action} Action
 */

/**
 * @param {Document} page
 * @param {(action: Action) => void} dispatch
 */
export function texts(page, dispatch) {
    const root = page.documentElement;
    const switcher = /** @type {HTMLSelectElement} */ (find(page, '#language'));
    const example = /** @type {HTMLAnchorElement} */ (find(page, '#example'));
    const help = /** @type {HTMLDetailsElement} */ (find(page, '.help'));
    const description = /** @type {HTMLMetaElement} */ (find(page, 'meta[name=description]'));
    help.addEventListener('toggle', () => dispatch({ type: 'help', open: help.open }));
    const texted = /** @type {HTMLElement[]} */ ([...page.querySelectorAll('[data-text]')]);
    const labelled = /** @type {HTMLElement[]} */ ([...page.querySelectorAll('[data-label]')]);
    switcher.addEventListener('change', () => dispatch({ type: 'language', lang: switcher.value }));
    // Followed, the example opens as a link does, in an entry of the
    // history of its own, even where it is the address already.
    example.addEventListener('click', (event) => {
        event.preventDefault();
        dispatch({ type: 'open', address: example.href, preferred: navigator.languages, follow: true });
    });
    /** @type {string | null} */
    let drawn = null;

    /** @param {State} state */
    return (state) => {
        const shown = textsShown(state);
        root.toggleAttribute('data-framed', shown.framed);
        help.open = shown.help;
        if (shown.lang === drawn || shown.lang === null) {
            return;
        }
        if (drawn === null) {
            switcher.replaceChildren(...shown.languages.map(({ lang, name }) => Object.assign(page.createElement('option'),
                                                                                              { value: lang, lang, textContent: name })));
        }
        drawn = shown.lang;
        root.lang = shown.lang;
        switcher.value = shown.lang;
        /** @param {HTMLElement} element @param {'text' | 'label'} kind */
        const text = (element, kind) => shown.texts[element.dataset[kind] ?? ''] ?? null;
        for (const element of texted) {
            // A text that one language does not need stands only in the others.
            if (shown.absent.has(element.dataset.text ?? '')) {
                element.hidden = text(element, 'text') === null;
            }
            element.textContent = text(element, 'text');
        }
        for (const element of labelled) {
            element.setAttribute('aria-label', String(text(element, 'label')));
        }
        example.href = shown.example;
        description.content = String(shown.texts.description);
    };
}
