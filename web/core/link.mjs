// A link that types a session: the page's address, with the session's lines
// in its fragment, each percent-encoded and joined by commas, so that any
// line, a comma or a space in it too, comes back as it was typed.

// Longer than this, a fragment is taken for a mistake, not a session.
const MAX_BYTES = 4096;

// The lines of the fragment ('#' and what follows, or nothing); or why it
// types none, in Greek and English.
export function linkedLines(fragment) {
    const text = fragment.replace(/^#/, '');
    if (text === '') {
        return { lines: [] };
    }
    const bytes = new TextEncoder().encode(text).length;
    if (bytes > MAX_BYTES) {
        return { why: [`Ο σύνδεσμος έχει ${bytes} byte, περισσότερα από ${MAX_BYTES}, και δεν γράφτηκε τίποτα.`,
                       `The link is ${bytes} bytes, over ${MAX_BYTES}, so nothing was typed.`] };
    }
    try {
        return { lines: text.split(',').map(decodeURIComponent) };
    } catch {
        return { why: ['Ο σύνδεσμος δεν διαβάζεται ως γραμμές, και δεν γράφτηκε τίποτα.',
                       'The link does not read as lines, so nothing was typed.'] };
    }
}

// The address that opens the same session: the page's, with those lines,
// or with none; or why there is none, where it would be too long to type.
export function sessionLink(page, lines) {
    const fragment = lines.map(encodeURIComponent).join(',');
    if (fragment.length > MAX_BYTES) {
        return { why: [`Η συνεδρία γράφεται σε ${fragment.length} byte, περισσότερα από τα ${MAX_BYTES} ενός συνδέσμου: ` +
                       'η διεύθυνση κρατά τις γραμμές ως εκεί.',
                       `The session takes ${fragment.length} bytes, over a link's ${MAX_BYTES}: ` +
                       'the address keeps its lines up to there.'] };
    }
    return { link: lines.length === 0 ? page : `${page}#${fragment}` };
}

// How many lines of a link were not typed, the program having ended first.
export const untyped = (count) => (count === 1 ?
    ['1 γραμμή του συνδέσμου δεν γράφτηκε: το πρόγραμμα τελείωσε πρώτα.',
     '1 line of the link was not typed: the program ended first.'] :
    [`${count} γραμμές του συνδέσμου δεν γράφτηκαν: το πρόγραμμα τελείωσε πρώτα.`,
     `${count} lines of the link were not typed: the program ended first.`]);
