// Small helpers for building the form's controls.

type Attributes = Record<string, string | number | boolean | undefined>;

// A new element with its attributes ("text" sets the text, `false`/undefined ones are left out)
// and children.
export function make<K extends keyof HTMLElementTagNameMap>(
    tag: K, attributes: Attributes = {}, ...children: (Node | string)[]): HTMLElementTagNameMap[K] {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
        if (value === undefined || value === false) continue;
        if (name === 'text') element.textContent = String(value);
        else element.setAttribute(name, value === true ? '' : String(value));
    }
    element.append(...children);
    return element;
}

// Sets a field's text unless the player is typing in it.
export function showValue(field: HTMLInputElement | HTMLSelectElement, value: string) {
    if (document.activeElement !== field && field.value !== value) field.value = value;
}

// Sets a number field unless the player is typing that very number in it.
export function showNumber(field: HTMLInputElement, value: number) {
    const typed = Number(field.value.replace(',', '.'));
    if (document.activeElement === field && typed === value) return;
    if (field.value !== String(value)) field.value = String(value);
}

// A group of buttons of which one is chosen, shown as pressed.
export function showChosen(buttons: HTMLButtonElement[], chosen: number) {
    buttons.forEach((button, index) => button.setAttribute('aria-pressed', String(index === chosen)));
}

// A count field's text: digits only, at most `digits` of them.
export function digitsOnly(field: HTMLInputElement, digits: number): number {
    const cleaned = field.value.replace(/\D/g, '').slice(0, digits);
    if (cleaned !== field.value) field.value = cleaned;
    return cleaned === '' ? 0 : Number(cleaned);
}

// What every number field does: it selects its text when focused, so that a typed number
// replaces it (the press that focuses it would put the caret back where it ends, so its end is
// kept from doing so), and when left it shows the number as it was read ("0500" as 500, an
// empty field as 0).
export function behaveAsNumberField(field: HTMLInputElement, shownValue: () => string) {
    let justFocused = false;
    field.addEventListener('focus', () => {
        field.select();
        justFocused = true;
    });
    field.addEventListener('mouseup', event => {
        if (justFocused) event.preventDefault();
        justFocused = false;
    });
    field.addEventListener('blur', () => {
        const shown = shownValue();
        if (field.value !== shown) field.value = shown;
    });
}

// A hint's lines are separated by line feed and carriage return, as in the window.
export function hintText(hint: string): string {
    return hint.replace(/\n\r/g, '\n');
}

// The page's message (#error, in the bar at the bottom of the screen, so the player sees it
// wherever the page is scrolled): a refused battle, file or value; empty hides it.
export function showError(message: string) {
    const error = document.getElementById('error');
    if (error === null) return;
    error.textContent = message;
    error.hidden = message === '';
    const box = document.getElementById('message');
    if (box !== null) box.hidden = message === '';
}
