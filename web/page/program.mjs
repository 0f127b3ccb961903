// The program's runs, as the core's commands begin, feed and end them: the
// page's build of the program, unpacked and compiled when first run, each
// run on an input of its own, its output written to the screen, and each
// line sent echoed there. What a run reads and ends with goes to the core.
// A run cut short by another is dropped: its input is closed, and its end
// not heard.
import { Input } from '../run/input.mjs';
import { run } from '../run/run.mjs';

/**
 * @typedef {import('../core/state.mjs').Action} Action
 * @typedef {{ start(run: number): void, send(text: string): void, end(): void }} Program
 */

/**
 * @param {() => WebAssembly.Module} compiled  the program's module, made at its first call
 * @param {{ write(fd: number, text: string, sorted: boolean): void, echo(text: string): void }} screen
 * @param {(action: Action) => void} dispatch
 * @returns {Program}
 */
export function program(compiled, screen, dispatch) {
    let input = new Input(() => {});
    /** @type {WebAssembly.Module | null} */
    let module = null;
    return {
        start(number) {
            input.close();
            module ??= compiled();
            const running = new Input((reading) => dispatch({ type: 'reading', run: number, reading }));
            input = running;
            // A run that fails is said by the guard first, so that the page
            // can put the focus on what it says.
            run(module, running, screen.write).then(
                ({ status, record }) => dispatch({ type: 'ended', run: number, status, record }),
                (error) => {
                    dispatchEvent(new ErrorEvent('error', { error, message: String(error) }));
                    dispatch({ type: 'failed', run: number, again: true });
                });
        },
        send(text) {
            input.send(text);
            screen.echo(text);
        },
        end: () => input.end(),
    };
}
