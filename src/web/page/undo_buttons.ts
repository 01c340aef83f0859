// "Отменить: …" and "Повторить: …" beside "Расчет боя", named after the step each would take,
// and their keys: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z. Both are off when there is nothing to take
// back or bring again, and while the optimiser holds the battle.
import { crossStep, stepState, subscribeSteps } from './battle_state';
import { make } from './dom';

export function mountUndoButtons(after: HTMLElement): void {
    const undo = make('button', { type: 'button', id: 'undo', class: 'undo-step', 'aria-keyshortcuts': 'Control+Z' });
    const redo = make('button', { type: 'button', id: 'redo', class: 'undo-step', 'aria-keyshortcuts': 'Control+Y Control+Shift+Z' });
    after.after(undo, redo);
    const show = () => {
        const state = stepState();
        undo.textContent = state.undo === '' ? 'Отменить' : `Отменить: ${state.undo}`;
        redo.textContent = state.redo === '' ? 'Повторить' : `Повторить: ${state.redo}`;
        undo.disabled = state.undo === '' || state.refusal !== '';
        redo.disabled = state.redo === '' || state.refusal !== '';
        undo.title = state.refusal !== '' ? state.refusal : 'Ctrl+Z';
        redo.title = state.refusal !== '' ? state.refusal : 'Ctrl+Y';
    };
    undo.addEventListener('click', () => crossStep(false));
    redo.addEventListener('click', () => crossStep(true));
    subscribeSteps(show);
    show();

    document.addEventListener('keydown', event => {
        // The raw battle file's field and the names of "Мои бои" keep their own undo of the
        // text typed in them.
        const target = event.target as HTMLElement;
        if (!event.ctrlKey || event.altKey || target instanceof HTMLTextAreaElement || target.hasAttribute('data-own-undo')) return;
        const key = event.key.toLowerCase();
        const forward = key === 'y' || (key === 'z' && event.shiftKey);
        if (key !== 'z' && key !== 'y') return;
        event.preventDefault();
        crossStep(forward);
    });
}
