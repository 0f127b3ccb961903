// The run's controls and words, drawn from the state: the end of the input,
// the program's end in words, running again from the start or with the
// same lines, the session's link to share, and a notice of what a link did
// or did not type. Clicks go to the core as actions; the end of the input,
// to the screen that holds what is typed.
import { both } from './both.mjs';
import { differ } from '../core/update.mjs';

export function controls(page, dispatch, screen) {
    const element = (id) => page.getElementById(id);
    const [end, ended, again, share, notice] = ['end', 'ended', 'again', 'share', 'notice'].map(element);
    const [link, retype] = ['share', 'retype'].map((action) => page.querySelector(`.console [data-action=${action}]`));
    end.addEventListener('click', () => screen.end());
    again.addEventListener('click', () => dispatch({ type: 'again' }));
    retype.addEventListener('click', () => dispatch({ type: 'retype' }));
    link.addEventListener('click', () => dispatch({ type: 'share' }));

    return (state, before) => {
        if (!differ(state, before, 'run', 'status', 'failed', 'shared', 'notice')) {
            return;
        }
        const over = state.status !== null;
        end.disabled = state.run === 0 || over || state.failed !== null;
        end.hidden = over;
        ended.hidden = !over;
        if (over && before.status === null) {
            ended.replaceChildren(both(`Το πρόγραμμα τελείωσε με κωδικό εξόδου ${state.status}`,
                                       `The program ended with exit status ${state.status}`));
        }
        again.hidden = !over && !state.failed?.again;
        retype.hidden = again.hidden;
        link.hidden = !over;
        share.hidden = state.shared === null;
        if (state.shared !== before.shared && state.shared !== null) {
            share.value = state.shared;
        }
        notice.hidden = state.notice === null;
        if (state.notice !== before.notice) {
            notice.replaceChildren(...state.notice === null ? [] : [both(...state.notice)]);
        }
    };
}
