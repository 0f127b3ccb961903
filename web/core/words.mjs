// The page's own words, each text once, in one table, words.json: a row for
// each, with a column for each language, in the order of LANGUAGES, so that
// a third language is a third column. A row that holds values marks them
// {0}, {1}, and one that holds a count has a row of its own for each plural
// category that reads otherwise, as Intl.PluralRules names them (its key
// then ends in " one", say); a text that one language does not need is
// null in its column. The program's own texts are not here: it writes
// them, in Greek. The page holds the table packed, as it holds its
// program.

/**
 * @typedef {'el' | 'en'} Language
 * @typedef {keyof typeof import('./words.json')} Word  a row's key
 * @typedef {Record<Word, (string | null)[]>} Words  the table
 */

/** @type {Language[]} */
export const LANGUAGES = ['el', 'en'];

/**
 * The language of the browser's languages, in their order: Greek where
 * Greek comes before English, English otherwise.
 * @param {readonly string[]} preferred
 * @returns {Language}
 */
export function language(preferred) {
    const first = preferred.map((tag) => tag.toLowerCase().split('-')[0]).find((tag) => tag === 'el' || tag === 'en');
    return first === 'el' ? 'el' : 'en';
}

/**
 * A row's text in a language, its values put in their places; nothing,
 * where the row has none in that language.
 * @param {Words} words
 * @param {Language} lang
 * @param {Word} key
 * @param {...(string | number)} values
 */
export function said(words, lang, key, ...values) {
    const text = words[key][LANGUAGES.indexOf(lang)] ?? '';
    return text.replace(/\{(\d)\}/g, (_, n) => String(values[Number(n)]));
}

/**
 * A row's text for this count, in a language: the row of the count's plural
 * category in that language where there is one (its key then ends in that
 * category, as "one"), or else the row itself; the count is its {0}.
 * @param {Words} words
 * @param {Language} lang
 * @param {Word} key
 * @param {number} count
 * @param {...(string | number)} values  its {1} and after
 */
export function saidOf(words, lang, key, count, ...values) {
    const row = `${key} ${new Intl.PluralRules(lang).select(count)}`;
    return said(words, lang, row in words ? /** @type {Word} */ (row) : key, count, ...values);
}
