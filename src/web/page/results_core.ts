// The WebAssembly core's shared results as the page sees them (src/web/result_bindings.cpp,
// src/web/undo_bindings.cpp): texts are the bytes `torvik-battle` prints for the same battle file.
import type { Refusal, SideName } from './torvik_core';

export type ReportFormatName = 'text' | 'markdown' | 'bbcode' | 'html' | 'line';
export type TextOutput = Refusal | { error?: undefined; text: string };
export type TextAndJson = Refusal | { error?: undefined; text: string; json: string };

export interface SideCourse {
    value: number[]; slotValue: number[][]; lossPercent: number[];
    valueAfterResurrection: number; retreatThreshold: number; outcome: number;
}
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
    victoryThreshold(battle: string, side: SideName): TextAndJson;
    compareBattleFiles(first: string, second: string): TextAndJson | (Refusal & { file: 'first' | 'second' });
    battleCourse(battle: string): Refusal | { error?: undefined; lastRound: number; attacker: SideCourse; defender: SideCourse };
    historyEntry(battle: string, time: string, wave: number): Refusal | (HistoryRow & { error?: undefined });
    fileHistory(battle: string): Refusal | { error?: undefined; entries: HistoryRow[] };
    UndoSteps: new () => UndoSteps;
}

// The window's undo history over the page's battle files (src/web/undo_session.h).
export interface UndoNames { undo: string; redo: string }
export type UndoAnswer = Refusal | (UndoNames & { error?: undefined });
export interface UndoSteps {
    start(battle: string, report: string): UndoAnswer;
    record(battle: string, report: string, name: string, mergeKey: string): Refusal | (UndoNames & { error?: undefined; recorded: boolean });
    undo(): UndoNames & { battle: Record<string, any> | null; report: string };
    redo(): UndoNames & { battle: Record<string, any> | null; report: string };
    names(): UndoNames;
    saved(): string;
    restore(saved: string): UndoAnswer;
}
