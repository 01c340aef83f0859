// The page's state: one battle file (the same JSON object the desktop program and the CLI
// read). The form, the magic lists, the file buttons and the share links all read and change
// it here, so each of them only has to follow this object, never the others' controls.

export type BattleFile = Record<string, any>;

// Who made a change: listeners can skip the changes they made themselves.
export type ChangeSource = string;
export type BattleListener = (battle: BattleFile, source: ChangeSource) => void;

let current: BattleFile = {};
const listeners = new Set<BattleListener>();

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

// Makes `battle` the current battle and tells every listener, `source` included.
export function replaceBattle(battle: BattleFile, source: ChangeSource): void {
    current = copyOf(battle);
    for (const listener of [...listeners]) listener(copyOf(current), source);
}

// Changes the current battle in place through `change` (which gets a copy), then tells the
// listeners as replaceBattle does.
export function updateBattle(change: (battle: BattleFile) => void, source: ChangeSource): void {
    const next = copyOf(current);
    change(next);
    replaceBattle(next, source);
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
    set(next: BattleFile): void;
    subscribe(listener: () => void): void;
}

export function stateAccess(source: ChangeSource): BattleStateAccess {
    return {
        get: currentBattle,
        set: next => replaceBattle(next, source),
        subscribe: listener => { subscribeBattle(() => listener()); },
    };
}
