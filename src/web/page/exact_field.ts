// One exact attack value field ("точн.") with its message. The core's rule reads what is typed
// (digits with one "," or "."; at most 7 characters): a text it takes is the value in force at
// once; a text it refuses keeps the value the field had when the player came in, says so under
// the field, and gives way to that value when the field is left (Enter, Tab, a tap elsewhere).
import { make } from './dom';
import type { FormContext } from './form_context';
import type { SideName } from './torvik_core';

export interface ExactField { element: HTMLElement; field: HTMLInputElement; render(value: number): void }

export function createExactField(side: SideName, index: number, label: string, context: FormContext): ExactField {
    const id = `${side}-exact-${index + 1}`;
    const field = make('input', {
        inputmode: 'decimal', class: 'exact-value', id, autocomplete: 'off', 'aria-label': label,
        'aria-describedby': `${id}-message`,
    });
    const message = make('span', { class: 'field-message', id: `${id}-message`, role: 'alert', hidden: true });
    const valueNow = (): number => context.view().battle[side].exactAttack[index];
    let inForce = 0;

    const reading = () => context.core.exactValue(field.value, inForce);
    const showRefusal = (refusal: string) => {
        message.textContent = refusal;
        message.hidden = refusal === '';
        field.setAttribute('aria-invalid', String(refusal !== ''));
    };
    field.addEventListener('focus', () => {
        inForce = valueNow();
        field.select();
    });
    field.addEventListener('input', () => {
        const typed = reading();
        showRefusal(typed.refusal);
        if (typed.value !== valueNow()) context.set(battle => { battle[side].exactAttack[index] = typed.value; },
            { name: context.catalogue.steps.exactValues, mergeKey: `exact:${side}:${index}` });
    });
    // Left: the field shows the value in force (a refused text's message stays to say why).
    const leave = () => {
        const typed = reading();
        inForce = typed.value;
        if (typed.refusal !== '' || field.value === '') field.value = context.core.exactValueText(typed.value);
    };
    field.addEventListener('change', leave);
    field.addEventListener('blur', leave);

    const element = make('label', {}, make('span', { text: label }), field, message);
    function render(value: number) {
        if (document.activeElement !== field) field.value = context.core.exactValueText(value);
    }
    return { element, field, render };
}
