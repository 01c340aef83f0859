// The WebAssembly core's shared results as the page sees them (src/web/result_bindings.cpp,
// src/web/undo_bindings.cpp): texts are the bytes `torvik-battle` prints for the same battle file.
import type { Refusal, SideName, Waves } from './torvik_core';

export type ReportFormatName = 'text' | 'markdown' | 'bbcode' | 'html' | 'line';
export type TextOutput = Refusal | { error?: undefined; text: string };
export type TextAndJson = Refusal | { error?: undefined; text: string; json: string };

export interface SideCourse {
    value: number[]; slotValue: number[][]; lossPercent: number[];
    valueAfterResurrection: number; retreatThreshold: number; outcome: number;
}
// The window's "Что нужно для победы" table in the core's words: a row per slot (1..8) and the
// whole army (slot 0); `needed` is null where no value wins.
export interface ThresholdRow {
    slot: number; units: string; count: string; needed: number | null;
    neededText: string; costText: string; enemyLossText: string;
}
export interface ThresholdTable { title: string; winsNowText: string; note: string; rows: ThresholdRow[] }
export interface SideFigures {
    armyValue: number; lossValue: number; lossPercent: number; survivorValue: number; outcome: number;
    armyValueText: string; lossText: string;
}
export interface HistoryRow {
    time: string; wave: number; outcomeText: string; attacker: SideFigures; defender: SideFigures;
    rounds: number; summary: string; report: string; battle: string;
}

export interface ResultsCore {
    exportBattle(battle: string, format: ReportFormatName): TextOutput;
    victoryThreshold(battle: string, side: SideName): TextAndJson & { table?: ThresholdTable };
    // The eight counts the threshold's whole-army answer `percent` means for `counts`.
    armyAtPercent(counts: number[], percent: number): number[];
    compareBattleFiles(first: string, second: string): TextAndJson | (Refusal & { file: 'first' | 'second' });
    battleCourse(battle: string): Refusal | { error?: undefined; lastRound: number; attacker: SideCourse; defender: SideCourse };
    historyEntry(battle: string, time: string, wave: number): Refusal | (HistoryRow & { error?: undefined });
    fileHistory(battle: string): Refusal | { error?: undefined; entries: HistoryRow[] };
    // Each step keeps `waves`' book as it stood, and undo gives it back.
    UndoSteps: new (waves: Waves) => UndoSteps;
}

// The window's undo history over the page's battle files (src/web/undo_session.h).
export interface UndoNames { undo: string; redo: string }
export type UndoAnswer = Refusal | (UndoNames & { error?: undefined });
export type UndoneStep = UndoNames & { battle: Record<string, any> | null; report: string; outdated: boolean };
export interface UndoSteps {
    start(battle: string, report: string, outdated: boolean): UndoAnswer;
    record(battle: string, report: string, outdated: boolean, name: string, mergeKey: string):
        Refusal | (UndoNames & { error?: undefined; recorded: boolean });
    undo(): UndoneStep;
    redo(): UndoneStep;
    names(): UndoNames;
    saved(): string;
    // The newest `states` states at most, the one on show among them: for a storage without
    // room for all.
    savedNewest(states: number): string;
    // Refused too when the saved steps do not end at `battle`, the battle on show.
    restore(saved: string, battle: string): UndoAnswer;
}
