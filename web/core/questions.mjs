// What guessing first asks of a run, in the order its steps come: no more
// than a dozen, each one whose answer the page does not show when it asks,
// each answer a value that the program told. Which told values to ask
// about is chosen here; none is worked out.
//
// In the drop, the corners of the staircase of piles: the first rod, and
// each rod where the pile changes, that is, where a value's row of beads,
// which reached the rod before, ends. In the rows, at a few of those rods,
// the count of the first row that the rod's pile reaches, once the rod is
// read; only where the next rod reaches that row too, since the row's last
// count is on the page already, among the rows after the fall.

/**
 * @typedef {{ kind: 'pile', at: number, j: number, answer: number }
 *     | { kind: 'counter', at: number, j: number, k: number, answer: number }} Question
 *   the pile on rod j, at step at; or row k's count after rod j
 */
const MOST = 12;
const ROWS_MOST = 3;

/**
 * @param {import('../run/record.mjs').RunRecord} record
 * @returns {Question[]}
 */
export function questions({ steps }) {
    const drop = steps.flatMap((step) => (step.loop === 'drop' ? [step] : []));
    const rows = steps.flatMap((step) => (step.loop === 'rows' ? [step] : []));
    const corners = drop.filter((step, j) => j === 0 || step.turns.some((turn, i) => drop[j - 1].turns[i].bead && !turn.bead));
    /** @type {Question[]} */
    const piles = corners.map((step) => ({ kind: 'pile', at: steps.indexOf(step), j: step.j, answer: step.pile }));
    /** @type {Question[]} */
    const counters = corners.flatMap(({ j }) => {
        const turn = rows[j].turns.find((row) => row.reached);
        return turn && rows[j + 1]?.turns[turn.k].reached ?
            [{ kind: 'counter', at: steps.indexOf(rows[j]), j, k: turn.k, answer: turn.counter }] : [];
    });
    return [...piles, ...spread(counters, Math.min(ROWS_MOST, MOST - piles.length))];
}

/**
 * So many of the list, the first, the last and those evenly between.
 * @template T
 * @param {T[]} list
 * @param {number} many
 */
function spread(list, many) {
    if (list.length <= many) {
        return list;
    }
    return Array.from({ length: many }, (_, n) => list[many === 1 ? 0 : Math.round(n * (list.length - 1) / (many - 1))]);
}
