// How a room of the core changes the state: a handler is a few steps in
// turn, each a function of the state that the steps before it made, which
// gives the parts of the state that change and the commands that it asks
// the page to carry out. The commands are the page's to do: start a run,
// send it a line or end its input, focus an element or bring one into
// view, wait, copy, set the address, fill the screen, print, tell the
// learning platform these values and commit them, or save the lesson as
// a package with this manifest, its page named so, to open at this
// session's lesson.

/**
 * @typedef {import('./state.mjs').State} State
 *
 * What can take the focus, and what can be brought into view: the window
 * scrolled by as little as can be (the source's lit line, within its own
 * box).
 * @typedef {'line' | 'guess' | 'start' | 'previous' | 'next' | 'ended' | 'share' | 'embed' | 'lesson' | 'failure' | 'build'
 *     | 'rod'} Target
 * @typedef {'line' | 'guess' | 'ended' | 'share' | 'embed' | 'notice' | 'failure' | 'lesson' | 'source'} Spot
 * @typedef {{ type: 'pause' | 'sight' | 'landing' | 'tick', ms: number, id: number }} Wait
 *   a while, half the figure in view, the beads landed, or a step's play
 *
 * Focus an element (from, where only the focus is in that one, or lost;
 * and its text selected); bring one into view.
 * @typedef {{ type: 'run', run: number } | { type: 'send', text: string } | { type: 'end' }
 *     | { type: 'focus', on: Target, from?: Target, select?: boolean }
 *     | { type: 'reveal', on: Spot, smoothly?: boolean } | { type: 'wait', wait: Wait | null }
 *     | { type: 'copy', on: 'share' | 'embed', text: string } | { type: 'address', address: string, push?: boolean }
 *     | { type: 'fullScreen', on: boolean } | { type: 'print' } | { type: 'report', values: [string, string][], finish?: boolean }
 *     | { type: 'package', name: string, page: string, lesson: string, manifest: string }} Command
 *
 * What a step gives: the parts of the state that change, and the commands
 * that it asks for; or nothing.
 * @typedef {Partial<State> & { commands?: Command[] }} Change
 * @typedef {(state: State) => Change | undefined} Step
 */

/**
 * The steps, in turn, as one change, each given the state that those
 * before it made.
 * @param {State} state
 * @param {...(Step | undefined)} steps
 * @returns {Change}
 */
export function chain(state, ...steps) {
    let now = state;
    /** @type {Partial<State>} */
    const changes = {};
    /** @type {Command[]} */
    const commands = [];
    for (const step of steps) {
        const change = step?.(now);
        if (change !== undefined) {
            const { commands: more = [], ...rest } = change;
            Object.assign(changes, rest);
            now = { ...now, ...rest };
            commands.push(...more);
        }
    }
    return { ...changes, commands };
}

/** A step that asks for these commands. @param {Command[]} commands @returns {Step} */
export const asks = (...commands) => () => ({ commands });
/** @param {Target} on @returns {Step} */
export const focus = (on) => asks({ type: 'focus', on });
/** @param {Spot} on @returns {Step} */
export const reveal = (on, smoothly = false) => asks({ type: 'reveal', on, smoothly });

/**
 * A wait for this, numbered after the last; and no wait.
 * @param {Wait['type']} type
 * @returns {Step}
 */
export const waitFor = (type, ms = 0) => (state) => {
    const wait = { type, ms, id: state.waits + 1 };
    return { wait, waits: wait.id, commands: [{ type: 'wait', wait }] };
};
/** @type {Step} */
export const stopWaiting = (state) => (state.wait === null ? undefined : { wait: null, commands: [{ type: 'wait', wait: null }] });

/**
 * What no union leaves: a case that tsc finds unhandled fails here.
 * @param {never} value
 * @returns {never}
 */
export function unreachable(value) {
    throw new Error(`unhandled: ${JSON.stringify(value)}`);
}
