// The number of starts of a deep search ("стартов:"), beside "глубокий поиск" in a side's
// optimiser strip. The core's rule reads what is typed (a whole number from 1 to the most it
// takes): a text it takes is in force at once; a text it refuses keeps the number the field had
// when the player came in, says so under the field, and gives way to that number when the
// field is left. The field is within reach only while "глубокий поиск" is checked and no run
// of its strip goes on.
import { behaveAsNumberField, make } from './dom';
import type { FormContext } from './form_context';

export interface DeepStartsField {
    element: HTMLElement;
    // Where a refusal is said; the strip gives it a row of its own under the field.
    message: HTMLElement;
    // The number in force, the one a run is given.
    starts(): number;
    // A run of the strip began (true) or ended (false).
    showRunning(running: boolean): void;
}

export function createDeepStartsField(id: string, deep: HTMLInputElement, context: FormContext): DeepStartsField {
    const [usual, most] = context.catalogue.deepStarts;
    const field = make('input', {
        id, inputmode: 'numeric', class: 'short deep-starts', autocomplete: 'off', value: String(usual), disabled: true,
        'aria-describedby': `${id}-message`, title: `от 1 до ${most}; каждый старт — примерно один обычный поиск`,
    });
    const message = make('span', { class: 'field-message', id: `${id}-message`, role: 'alert', hidden: true });
    let inForce = usual;
    let onEntry = usual;
    let running = false;

    const showReach = () => { field.disabled = !deep.checked || running; };
    deep.addEventListener('change', showReach);
    // Selected when come into, and showing the number in force when left, as every number field.
    behaveAsNumberField(field, () => String(inForce));
    field.addEventListener('focus', () => { onEntry = inForce; });
    field.addEventListener('input', () => {
        const typed = context.core.deepStartsValue(field.value, onEntry);
        inForce = typed.starts;
        message.textContent = typed.refusal;
        message.hidden = typed.refusal === '';
        field.setAttribute('aria-invalid', String(typed.refusal !== ''));
    });
    // Left: the field shows the number in force as read ("007" as 7); a refusal's message stays
    // to say why. A text typed on after Enter and refused keeps the number Enter confirmed.
    const leave = () => {
        onEntry = inForce;
        if (field.value !== String(inForce)) field.value = String(inForce);
        field.setAttribute('aria-invalid', 'false');
    };
    field.addEventListener('change', leave);
    field.addEventListener('blur', leave);
    field.addEventListener('keydown', event => { if (event.key === 'Enter') leave(); });

    const element = make('label', {}, 'стартов: ', field);
    return {
        element,
        message,
        starts: () => inForce,
        showRunning: now => {
            running = now;
            if (running) leave();
            showReach();
        },
    };
}
