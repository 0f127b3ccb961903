// What guessing first asks of a run, in the order its steps come: the pile
// of each rod of the drop, and the rows, from the top, before they are
// read. Each question is on one step (at), and its answer is what the
// program told.
export function questions({ steps, sorted }) {
    const rows = steps.findIndex((step) => step.loop === 'rows');
    return steps.flatMap((step, at) => {
        if (step.loop === 'drop') {
            return [{ kind: 'pile', at, j: step.j, answer: step.pile }];
        }
        return at === rows ? [{ kind: 'rows', at, j: step.j, answer: sorted }] : [];
    });
}
