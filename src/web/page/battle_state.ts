// The page's state: one battle file (the same JSON object the desktop program and the CLI
// read). The form, the magic lists, the file buttons and the share links all read and change
// it here, so each of them only has to follow this object, never the others' controls.

export type BattleFile = Record<string, any>;

// Who made a change: listeners can skip the changes they made themselves.
export type ChangeSource = string;
export type BattleListener = (battle: BattleFile, source: ChangeSource) => void;

let current: BattleFile = {};
const listeners = new Set<BattleListener>();
const refusalListeners = new Set<(message: string) => void>();
// While a long command (the optimiser) works on the battle, only it may change the battle.
let lock: { owner: ChangeSource; message: string } | null = null;

function copyOf(battle: BattleFile): BattleFile {
    return structuredClone(battle);
}

// A copy of the current battle; changing it changes nothing until it is handed back.
export function currentBattle(): BattleFile {
    return copyOf(current);
}

// The current battle as the text of a battle file (two-space indentation).
export function currentBattleText(): string {
    return JSON.stringify(current, null, 2);
}

// The current battle as a saved battle file reads: two-space indentation, each list of numbers
// on one line. (A JSON string never holds a raw line break, so every break in a list of plain
// values is the layout's.)
export function currentBattleFileText(): string {
    return currentBattleText().replace(/\[\n[^[\]{}]*?\n\s*\]/g, list => list.replace(/\s*\n\s*/g, ' ')
        .replace('[ ', '[').replace(/ \]$/, ']'));
}

// Why a change from `source` is refused now; empty when it may go ahead.
export function changeRefusal(source: ChangeSource): string {
    return lock !== null && lock.owner !== source ? lock.message : '';
}

// Keeps every source but `owner` from changing the battle until unlockBattle(); a refused
// change gets `message`.
export function lockBattle(owner: ChangeSource, message: string): void {
    lock = { owner, message };
}

export function unlockBattle(): void {
    lock = null;
}

// Makes `battle` the current battle and tells every listener, `source` included; true when
// done. A change refused by the lock leaves the battle as it is: the listeners hear of it as a
// change from "refused" (so that the controls show the battle again) and the refusal
// listeners get the reason.
export function replaceBattle(battle: BattleFile, source: ChangeSource): boolean {
    const refusal = changeRefusal(source);
    if (refusal !== '') {
        for (const listener of [...listeners]) listener(copyOf(current), 'refused');
        for (const listener of [...refusalListeners]) listener(refusal);
        return false;
    }
    current = copyOf(battle);
    for (const listener of [...listeners]) listener(copyOf(current), source);
    return true;
}

// Calls `listener` with the reason of every refused change.
export function subscribeRefusals(listener: (message: string) => void): void {
    refusalListeners.add(listener);
}

// Changes the current battle in place through `change` (which gets a copy), then tells the
// listeners as replaceBattle does.
export function updateBattle(change: (battle: BattleFile) => void, source: ChangeSource): boolean {
    const next = copyOf(current);
    change(next);
    return replaceBattle(next, source);
}

// Calls `listener` after every change; returns the function that stops it.
export function subscribeBattle(listener: BattleListener): () => void {
    listeners.add(listener);
    return () => listeners.delete(listener);
}

// The state as one module sees it: changes it makes carry `source`, and its listeners hear of
// every change.
export interface BattleStateAccess {
    get(): BattleFile;
    set(next: BattleFile): boolean; // false when the change was refused
    subscribe(listener: () => void): void;
}

export function stateAccess(source: ChangeSource): BattleStateAccess {
    return {
        get: currentBattle,
        set: next => replaceBattle(next, source),
        subscribe: listener => { subscribeBattle(() => listener()); },
    };
}
