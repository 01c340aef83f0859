// "Параметры": how several effects of one kind combine ("+" added up, ">" only the largest) and
// within which limits, shown as the parameters dialog shows them. The core takes each typed
// value in and keeps the stored form.
import { behaveAsNumberField, make } from './dom';
import type { FormContext } from './form_context';

// The dialog's panels, in its order (left column, then right); the defence maximum has none.
const kPanels: { kind: number; caption: string }[] = [
    { kind: 1, caption: 'Атака (%)' },
    { kind: 2, caption: 'Защита (ед.)' },
    { kind: 3, caption: 'Здоровье (%)' },
    { kind: 7, caption: 'Маги поглощают урон башен (ед.)' },
    { kind: 4, caption: 'Маги поглощают осн. урон (ед.)' },
    { kind: 5, caption: 'Лекари лечат (%)' },
    { kind: 8, caption: 'Лекари не могут воскресить (%)' },
    { kind: 6, caption: 'Преследователи преследуют (%)' },
    { kind: 0, caption: 'Ужас (войска отступают до боя) (%)' },
];
const kSum = 1;
const kMax = 2;

export interface SettingsForm { element: HTMLElement; render(): void }

export function createSettingsForm(context: FormContext): SettingsForm {
    const panels = kPanels.map(({ kind, caption }) => {
        const limitField = (which: 'Minimum' | 'Maximum', label: string) => {
            const field = make('input', { inputmode: 'numeric', maxlength: 5, class: 'short', id: `setting-${kind}-${which.toLowerCase()}` });
            // Typed keys pass the dialog's filter; a whole text pasted in is taken in only if it is a
            // number, else the value stays.
            field.addEventListener('beforeinput', event => {
                if (event.inputType !== 'insertText' || event.data?.length !== 1) return;
                const caret = field.selectionStart ?? field.value.length;
                const kept = field.value.slice(0, caret) + field.value.slice(field.selectionEnd ?? caret);
                if (!context.core.settingFieldAcceptsKey(kept, caret, event.data)) event.preventDefault();
            });
            field.addEventListener('input', () => context.command(`setting${which}`, { kind, text: field.value }));
            // Leaving the field shows the value taken in, as the dialog redisplays its values.
            behaveAsNumberField(field, () => {
                const setting = context.view().settings[kind];
                return String(which === 'Minimum' ? setting.minimum : setting.maximum);
            });
            return { field, label: make('label', {}, label, ' ', field) };
        };
        const minimum = limitField('Minimum', 'Минимум');
        const maximum = limitField('Maximum', 'Максимум');
        const ruleChoice = (rule: number, caption: string, hint: string) => {
            const radio = make('input', { type: 'radio', name: `setting-rule-${kind}`, value: rule });
            radio.addEventListener('change', () => context.command('settingRule', { kind, value: rule }));
            return { radio, label: make('label', { class: 'check', title: hint }, radio, caption) };
        };
        const sum = ruleChoice(kSum, '+', 'заклинания складываются');
        const max = ruleChoice(kMax, '>', 'из заклинаний выбирается большее');
        const reset = make('button', { type: 'button', text: 'Сброс' });
        reset.addEventListener('click', () => context.command('resetSetting', { kind }));
        const element = make('fieldset', { class: 'setting' }, make('legend', { text: caption }),
            minimum.label, maximum.label, sum.label, max.label, reset);
        return { kind, element, minimum: minimum.field, maximum: maximum.field, sum: sum.radio, max: max.radio };
    });
    const resetAll = make('button', { type: 'button', text: 'Сбросить все по умолчанию', id: 'settings-reset-all' });
    resetAll.addEventListener('click', () => context.command('resetAllSettings'));
    const element = make('details', { id: 'settings', class: 'settings' }, make('summary', { text: 'Параметры' }),
        make('div', { class: 'setting-panels' }, ...panels.map(panel => panel.element)), resetAll);

    function render() {
        const settings = context.view().settings;
        for (const panel of panels) {
            const setting = settings[panel.kind];
            // While a field is being typed in, the dialog leaves its text as typed.
            if (document.activeElement !== panel.minimum) panel.minimum.value = String(setting.minimum);
            if (document.activeElement !== panel.maximum) panel.maximum.value = String(setting.maximum);
            panel.sum.checked = setting.rule === kSum;
            panel.max.checked = setting.rule !== kSum;
        }
    }

    return { element, render };
}
