// The page's own imports, which its build of the program calls as its sort
// runs, and the one record of the run that they fill. The record holds what
// the program told and nothing else: the values as its reader accepted them
// and as its sort gave them, and every step of the sort's two loops, one rod
// of the drop or of the rows, in the order the loops ran them, with what
// each turn of the inner loop told: the values, as A and as B; the pile on
// each rod after the drop; the steps; and each bead, its rod, its row as
// entered and its row fallen.

/**
 * @typedef {{ i: number, bead: boolean, pile: number }} DropTurn
 * @typedef {{ k: number, pile: number, threshold: number, reached: boolean, counter: number }} RowsTurn
 * @typedef {{ type: 'drop', j: number, pile: number, turns: DropTurn[] }
 *     | { type: 'rows', j: number, pile: number, turns: RowsTurn[] }} Step
 *   a step of the loop named, on rod j
 * @typedef {{ entered: number[], sorted: number[], piles: number[], steps: Step[],
 *     beads: { j: number, from: number, to: number }[] }} RunRecord
 */

// The imports for one run, and its record once the sort has run.
// watch(instance) gives them the instance's memory, where the values lie.
export function recorder() {
    /** @type {WebAssembly.Memory | null} */
    let memory = null;
    /** @type {RunRecord | null} */
    let record = null;
    // The steps so far, each with its turns, by loop and rod; each step's
    // pile once the sort has run.
    /** @type {Map<string, { type: 'drop' | 'rows', j: number, pile: number, turns: (DropTurn | RowsTurn)[] }>} */
    const steps = new Map();
    /** @param {'drop' | 'rows'} type @param {number} j @param {DropTurn | RowsTurn} turn */
    const note = (type, j, turn) => {
        const key = `${type} ${j}`;
        const step = steps.get(key) ?? { type, j, pile: 0, turns: [] };
        steps.set(key, step);
        step.turns.push(turn);
    };
    /** @param {number} at @param {number} count */
    const values = (at, count) => Array.from(new Int32Array(/** @type {WebAssembly.Memory} */ (memory).buffer, at, count));

    const page = {
        /** @param {number} i @param {number} j @param {number} bead @param {number} pile */
        drop(i, j, bead, pile) {
            note('drop', j, { i, bead: bead !== 0, pile });
        },
        /**
         * @param {number} k @param {number} j @param {number} pile @param {number} threshold
         * @param {number} reached @param {number} counter
         */
        rows(k, j, pile, threshold, reached, counter) {
            note('rows', j, { k, pile, threshold, reached: reached !== 0, counter });
        },
        /** @param {number} A @param {number} B @param {number} count */
        sorted(A, B, count) {
            record = finish(/** @type {Step[]} */ ([...steps.values()]), values(A, count), values(B, count));
        },
    };
    return {
        imports: { page },
        /** @param {WebAssembly.Instance} instance */
        watch(instance) {
            memory = /** @type {WebAssembly.Memory} */ (instance.exports.memory);
        },
        get record() {
            return record;
        },
    };
}

// A rod's pile is the last that the drop told on it, and the one that the
// rows told. On each rod, the beads
// keep their order as they fall: the one that makes the pile p lands on the
// p-th row, from the top, that the rows found the pile to reach.
/** @param {Step[]} steps @param {number[]} entered @param {number[]} sorted @returns {RunRecord} */
function finish(steps, entered, sorted) {
    /** @type {number[]} */
    const piles = [];
    /** @type {number[][]} */
    const reached = [];
    for (const step of steps) {
        step.pile = step.turns[step.turns.length - 1].pile;
        if (step.type === 'drop') {
            piles[step.j] = step.pile;
        } else {
            reached[step.j] = step.turns.filter((row) => row.reached).map((row) => row.k);
        }
    }
    const beads = steps.flatMap((step) => (step.type === 'rows' ? [] : step.turns
        .filter((value) => value.bead)
        .map(({ i, pile }) => {
            const to = reached[step.j]?.[pile - 1];
            if (to === undefined) {
                throw new Error(`the bead of row ${i} on rod ${step.j} has no row to land on`);
            }
            return { j: step.j, from: i, to };
        })));
    return { entered, sorted, piles, steps, beads };
}
