// The page's own words, each text once, in one table, words.json: a row for
// each, with a column for each language, the row "lang" naming each
// column's language, so that a third language is a third column. A row
// that holds values marks them {0}, {1}, and one that holds a count has a
// row of its own for each plural category that reads otherwise, as
// Intl.PluralRules names them (its key then ends in " one", say); a text
// that one language does not need is null in its column. The program's own
// texts are not here: it writes them, in Greek. The page holds the table
// packed, as it holds its program, and the state holds it as the page
// opens.

/**
 * @typedef {string} Language  a language of the page, one of its words' columns
 * @typedef {keyof typeof import('./words.json')} Word  a row's key
 * @typedef {Record<Word, (string | null)[]>} Words  the table
 * @typedef {((key: Word, ...values: (string | number)[]) => string)
 *     & { count: (key: Word, count: number, ...values: (string | number)[]) => string, list: (items: string[]) => string }} Say
 *   a row's text, its values put in their places; a row's for a count, the count its {0}; and items listed, as
 *   "3, 5 and 7"
 */

// What is said in each language of each table, made once: a browser takes
// a while to make its rules of plurals and of lists.
/** @type {WeakMap<Words, Map<Language, Say>>} */
const sayings = new WeakMap();
/**
 * What is said in a language: nothing, where a row has no text in it.
 * @param {{ words: Words, lang: Language }} where
 * @returns {Say}
 */
export function saying({ words, lang }) {
    const known = sayings.get(words) ?? new Map();
    sayings.set(words, known);
    const made = known.get(lang) ?? speaking(words, lang);
    known.set(lang, made);
    return made;
}
/** @param {Words} words @param {Language} lang @returns {Say} */
function speaking(words, lang) {
    const at = words.lang.indexOf(lang);
    /** @param {Word} key @param {...(string | number)} values */
    const say = (key, ...values) => (words[key][at] ?? '').replace(/\{(\d)\}/g, (_, n) => String(values[Number(n)]));
    /** @type {Intl.PluralRules | null} */
    let plural = null;
    return Object.assign(say, {
        /** @param {Word} key @param {number} count @param {...(string | number)} values */
        count(key, count, ...values) {
            plural ??= new Intl.PluralRules(lang);
            const row = `${key} ${plural.select(count)}`;
            return say(row in words ? /** @type {Word} */ (row) : key, count, ...values);
        },
        list: (/** @type {string[]} */ items) => new Intl.ListFormat(lang).format(items),
    });
}

/**
 * What a view writes of a control, by the names of the element's own
 * properties.
 * @typedef {{ hidden?: boolean, disabled?: boolean, ariaDisabled?: string, ariaPressed?: string }} Control
 */
