// The page's state: one battle file (the same JSON object the desktop program and the CLI
// read). The form, the magic lists, the file buttons and the share links all read and change
// it here, so each of them only has to follow this object, never the others' controls. Each
// change names its undo step; the core's undo history keeps the steps (UndoSteps) and they are
// saved here with the battle.
import type { UndoSteps } from './results_core';

export type BattleFile = Record<string, any>;

// Who made a change: listeners can skip the changes they made themselves.
export type ChangeSource = string;
export type BattleListener = (battle: BattleFile, source: ChangeSource) => void;
// What the page shows with the battle, for undo to bring back.
export interface Shown { report: string; outdated: boolean }

let current: BattleFile = {};
const listeners = new Set<BattleListener>();
const refusalListeners = new Set<(message: string) => void>();
// While a long command (the optimiser) works on the battle, only it may change the battle.
let lock: { owner: ChangeSource; message: string } | null = null;
const lockListeners = new Set<() => void>();

// The undo step a change makes: its name (the core's, from the catalogue's `steps`) and the
// key that lets a run of changes to one field join one step.
export interface StepMark { name: string; mergeKey?: string }
let steps: UndoSteps | null = null;
let shownNow: () => Shown = () => ({ report: '', outdated: false });
const shownListeners = new Set<(shown: Shown) => void>();
const stepListeners = new Set<() => void>();
// Changes inside groupSteps() join the group's one step.
let group: StepMark | null = null;
const kStepsKey = 'torvik-undo';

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
    for (const listener of [...lockListeners]) listener();
}

export function unlockBattle(): void {
    lock = null;
    for (const listener of [...lockListeners]) listener();
}

// Makes `battle` the current battle and tells every listener, `source` included; true when
// done. A change refused by the lock leaves the battle as it is: the listeners hear of it as a
// change from "refused" (so that the controls show the battle again) and the refusal
// listeners get the reason.
// `step` names the undo step the change makes; without one it is taken in without a step.
export function replaceBattle(battle: BattleFile, source: ChangeSource, step?: StepMark): boolean {
    const refusal = changeRefusal(source);
    if (refusal !== '') {
        for (const listener of [...listeners]) listener(copyOf(current), 'refused');
        for (const listener of [...refusalListeners]) listener(refusal);
        return false;
    }
    current = copyOf(battle);
    for (const listener of [...listeners]) listener(copyOf(current), source);
    if (step !== undefined) recordStep(step);
    return true;
}

// Writing the steps out takes time in proportion to all of them (up to 200 battles and their
// reports, megabytes with full magic lists): a run of changes is written once it pauses, and
// at the latest when the page is hidden or left, not at every key typed.
const kStoreStepsAfterMs = 400;
let storeTimer: ReturnType<typeof setTimeout> | null = null;

// The states undo can reach: the one on show and 200 steps.
const kUndoStates = 201;

function storeSteps(): void {
    if (storeTimer !== null) clearTimeout(storeTimer);
    storeTimer = null;
    if (steps === null) return;
    // The storage is shared with the history and "Мои бои": when all the steps find no room
    // (200 battles with full magic lists are megabytes), the newest that do are kept.
    for (let states = kUndoStates; states >= 2; states = Math.floor(states / 2)) {
        try {
            localStorage.setItem(kStepsKey, steps.savedNewest(states));
            return;
        } catch {
            // No room for these: the steps kept before go, and fewer are tried.
            try {
                localStorage.removeItem(kStepsKey);
            } catch {
                return; // No storage (a private window): the steps live until the tab closes.
            }
        }
    }
}

function storeWaitingSteps(): void {
    if (storeTimer !== null) storeSteps();
}

function keepSteps(): void {
    if (steps === null) return;
    if (storeTimer !== null) clearTimeout(storeTimer);
    storeTimer = setTimeout(storeSteps, kStoreStepsAfterMs);
    for (const listener of [...stepListeners]) listener();
}

// The page reached a new moment through `step` (a change of the battle, or a fight that
// changed the waves); a change of the report alone is taken in without a step.
export function recordStep(step: StepMark): void {
    if (steps === null || group !== null) return;
    const shown = shownNow();
    if (steps.record(currentBattleText(), shown.report, shown.outdated, step.name, step.mergeKey ?? '').error === undefined) {
        keepSteps();
    }
}

// Everything `run` changes is one step named by `step` (an optimiser result and its fight).
export function groupSteps(step: StepMark, run: () => void): void {
    if (group !== null) {
        run();
        return;
    }
    group = step;
    try {
        run();
    } finally {
        group = null;
        recordStep(step);
    }
}

// Starts the steps on the battle on show: the steps kept by the last visit go on when they end
// at this battle (the core reads them whole first, so a refused battle never comes back by
// undo), else there are none yet. `shown` tells what the page shows, `restoreShown` shows what
// an undone or redone step showed.
export function startSteps(undoSteps: UndoSteps, shown: () => Shown, restoreShown: (shown: Shown) => void): void {
    shownNow = shown;
    shownListeners.add(restoreShown);
    steps = undoSteps;
    const now = shown();
    const battle = currentBattleText();
    let text: string | null = null;
    try {
        text = localStorage.getItem(kStepsKey);
    } catch {
        text = null;
    }
    const takeIn = () => {
        // What is on show now is taken in without a step: the battle is the saved one's.
        const answer = steps!.record(battle, now.report, now.outdated, '', '');
        return answer.error === undefined && !answer.recorded;
    };
    const goesOn = text !== null && steps.restore(text, battle).error === undefined && takeIn();
    if (!goesOn) steps.start(battle, now.report, now.outdated);
    // A phone may end a hidden tab without a word: the steps waiting are written as it hides.
    window.addEventListener('pagehide', storeWaitingSteps);
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') storeWaitingSteps();
    });
    keepSteps();
}

// The names of the steps undo and redo would take ('' when none), and why they may not now.
export function stepState(): { undo: string; redo: string; refusal: string } {
    const names = steps?.names() ?? { undo: '', redo: '' };
    return { undo: names.undo, redo: names.redo, refusal: changeRefusal('undo') };
}

// Calls `listener` whenever the steps or the lock change.
export function subscribeSteps(listener: () => void): void {
    stepListeners.add(listener);
    lockListeners.add(listener);
}

// Undo (or redo) the last step: the battle and the report on show come back; false when there
// is none or the battle is locked.
export function crossStep(forward: boolean): boolean {
    if (steps === null) return false;
    const refusal = changeRefusal('undo');
    if (refusal !== '') {
        for (const listener of [...refusalListeners]) listener(refusal);
        return false;
    }
    const other = forward ? steps.redo() : steps.undo();
    if (other.battle === null) return false;
    current = copyOf(other.battle);
    for (const listener of [...listeners]) listener(copyOf(current), 'undo');
    for (const listener of [...shownListeners]) listener({ report: other.report, outdated: other.outdated });
    keepSteps();
    return true;
}

// Calls `listener` with the reason of every refused change.
export function subscribeRefusals(listener: (message: string) => void): void {
    refusalListeners.add(listener);
}

// Changes the current battle in place through `change` (which gets a copy), then tells the
// listeners as replaceBattle does.
export function updateBattle(change: (battle: BattleFile) => void, source: ChangeSource, step?: StepMark): boolean {
    const next = copyOf(current);
    change(next);
    return replaceBattle(next, source, step);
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
    set(next: BattleFile, step: StepMark): boolean; // false when the change was refused
    subscribe(listener: () => void): void;
}

export function stateAccess(source: ChangeSource): BattleStateAccess {
    return {
        get: currentBattle,
        set: (next, step) => replaceBattle(next, source, step),
        subscribe: listener => { subscribeBattle(() => listener()); },
    };
}
