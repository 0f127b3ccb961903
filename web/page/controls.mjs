// The run's controls and words, drawn from the state: the end of the input,
// the exit status once the program has ended, running again, the session's
// link to share, and a notice of what a link did not type. Clicks go to the
// core as actions; the end of the input, to the screen that holds what is
// typed.
import { both } from './both.mjs';
import { differ } from '../core/update.mjs';

export function controls(page, dispatch, screen) {
    const element = (id) => page.getElementById(id);
    const [end, ended, status, again, share, notice] = ['end', 'ended', 'status', 'again', 'share', 'notice'].map(element);
    const link = page.querySelector('[data-action=share]');
    end.addEventListener('click', () => screen.end());
    again.addEventListener('click', () => dispatch({ type: 'again' }));
    link.addEventListener('click', () => dispatch({ type: 'share' }));

    return (state, before) => {
        if (!differ(state, before, 'run', 'status', 'failed', 'shared', 'notice')) {
            return;
        }
        const over = state.status !== null;
        end.disabled = state.run === 0 || over || state.failed !== null;
        ended.hidden = !over;
        status.textContent = over ? String(state.status) : '';
        again.hidden = !over && !state.failed?.again;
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
