// The battles fought on the page, oldest first, the newest hundred as the window keeps them:
// each a history row of the core (its figures, report and battle file), kept in this browser's
// storage and written into a saved battle file's "history" key in the window's own format.
// Every row comes from the core (historyEntry, fileHistory), so its figures are the window's.
import type { HistoryRow, ResultsCore } from './results_core';

export interface FoughtBattle { time: string; wave: number; battle: Record<string, unknown> }

const kHistoryKey = 'torvik-history';
// The window's capacity (kMaxHistoryEntries).
export const kHistoryCapacity = 100;

let core: ResultsCore | null = null;
let rows: HistoryRow[] = [];
const listeners = new Set<() => void>();

// The player's local time as the window writes it: "2026-12-15 20:10:35".
function timeNow(): string {
    const now = new Date();
    const two = (value: number) => String(value).padStart(2, '0');
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())} ` +
        `${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}`;
}

// What a battle file's "history" key keeps of the rows.
export function foughtBattles(): FoughtBattle[] {
    return rows.map(row => ({ time: row.time, wave: row.wave, battle: JSON.parse(row.battle) }));
}

export function historyRows(): readonly HistoryRow[] {
    return rows;
}

function changed(): void {
    try {
        localStorage.setItem(kHistoryKey, JSON.stringify(foughtBattles()));
    } catch {
        // No storage (a private window) or no room left: the history lives until the tab closes.
    }
    for (const listener of [...listeners]) listener();
}

// The rows of the history a battle file's text keeps; null when the core refuses it.
function rowsOf(battleFile: string): HistoryRow[] | null {
    const read = core!.fileHistory(battleFile);
    return read.error !== undefined ? null : read.entries;
}

// Starts the history with the one kept by the last visit. Storage is open to anything, so the
// core reads it as a battle file's history first; a refused one is left out whole.
export function loadFoughtBattles(resultsCore: ResultsCore): void {
    core = resultsCore;
    try {
        const text = localStorage.getItem(kHistoryKey);
        if (text !== null) rows = rowsOf(JSON.stringify({ history: JSON.parse(text) })) ?? [];
    } catch {
        rows = [];
    }
}

// The battle file `battle` was fought in wave `wave`: it joins the history as its newest row,
// and the oldest goes when there are a hundred.
export function addFoughtBattle(battle: string, wave: number): void {
    if (core === null) return;
    const row = core.historyEntry(battle, timeNow(), wave);
    if (row.error !== undefined) return;
    rows = [...rows, row].slice(-kHistoryCapacity);
    changed();
}

// A battle file opened: one that kept a history brings it back, one without leaves this
// page's, as the window does.
export function takeFileHistory(battleFile: string): void {
    if (core === null) return;
    const kept = rowsOf(battleFile);
    if (kept === null || kept.length === 0) return;
    rows = kept;
    changed();
}

// The battle file `battle` with the history in its "history" key (none when empty), for saving.
export function withHistory(battle: Record<string, unknown>): Record<string, unknown> {
    const { history: _left, ...scenario } = battle;
    return rows.length === 0 ? scenario : { ...scenario, history: foughtBattles() };
}

export function subscribeFoughtBattles(listener: () => void): void {
    listeners.add(listener);
}
