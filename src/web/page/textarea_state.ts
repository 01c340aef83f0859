// A stand-in for the page's battle state while the form is not there: the battle file's text
// in the #battle textarea as a state object. Typing in it tells the subscribers too.
import type { BattleFile, BattleStateAccess } from './side_core';

export function textareaState(area: HTMLTextAreaElement): BattleStateAccess {
    const listeners: (() => void)[] = [];
    let last: BattleFile = {};
    const tell = () => listeners.forEach(listener => listener());
    area.addEventListener('input', tell);
    return {
        get() {
            try {
                last = JSON.parse(area.value);
            } catch {
                // A text being typed keeps the last battle that read.
            }
            return structuredClone(last);
        },
        set(next) {
            area.value = JSON.stringify(next, null, 2);
            tell();
        },
        subscribe(listener) { listeners.push(listener); },
    };
}
