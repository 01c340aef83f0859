// The WebAssembly core's interface as the page sees it (src/web/bindings.cpp; the magic lists'
// and files' part in side_core.ts, the shared results' in results_core.ts).
import type { ResultsCore } from './results_core';
import type { SideCore } from './side_core';

export interface Refusal { error: string }
export interface BattleOutput { error?: string; report: string; json: string }
export interface SideCost { cost: number; upkeep: number; costText: string; upkeepText: string }
export interface CandidateScores { enemyLoss: number; ownLoss: number; ownUpkeep: number; ownCost: number }
export interface OptimiserProgress {
    battles: number; pass: number; passStep: number; enemyLoss: number; scores: CandidateScores; counts: number[];
    text: string;
}
// Where one start of a deep search began, the best army it judged and its battles.
export interface DeepStartReport {
    error?: string; start: number[]; counts: number[]; scores: CandidateScores; battles: number; finished: boolean;
}
export interface OptimiserOptions {
    side: 'attacker' | 'defender';
    step?: number;
    minimum?: number;
    minimiseLosses?: boolean;
    minimiseUpkeep?: boolean;
    deepStarts?: number;
    progressEvery?: number;
    onProgress?: (progress: OptimiserProgress) => boolean;
}
export interface OptimiserOutput {
    error?: string; cancelled: boolean; battles: number; counts: number[]; startCounts: number[];
    offerStartCounts: boolean; text: string; json: string;
    deepWinner: number; // a deep search's start (from 0) whose best army is the answer; -1 for the classic search
}

export type SideName = 'attacker' | 'defender';

// What the form shows for a battle file (src/web/form_view.cpp).
export interface SlotView { enabled: boolean; pictures: string[]; hint: string }
export interface SideView {
    slots: SlotView[]; hero: string; costText: string; upkeepText: string; exactTowerFields: [boolean, boolean];
}
export interface PlaceView { kind: number; level: number; count: number; picture: string; hint: string }
export interface SettingView { minimum: number; maximum: number; rule: number }
export interface FormView {
    error?: undefined;
    battle: Record<string, any>;
    attacker: SideView;
    defender: SideView;
    places: PlaceView[];
    buildingChoices: { fortification: boolean; towers: boolean; preselectedKind: number };
    settings: SettingView[];
}
export interface Catalogue {
    factions: string[]; ruinsFaction: number; classes: string[]; terrains: string[];
    unitLevels: number; monsterLevels: number; buildingLevels: number; buildingKinds: number;
    maxSpecialisation: number; maxCount: number; retreat: [number, number]; maxUpkeepLevel: number;
    exactAttackCount: number; effectKinds: number; settingShownNegated: boolean[];
    optimiserSteps: number[]; optimiserStartStep: number; waveCount: number;
    // A deep search's usual number of starts and the most it takes.
    deepStarts: [number, number];
    // The undo steps' names by what the player did ("count": "численность"), and how many
    // steps undo keeps.
    steps: Record<string, string>; undoStepCount: number;
}
export interface CommandOutput { error?: undefined; battle: Record<string, any>; lastAttackLevel: number; step: string }
export interface WaveButtons { number: number; next: boolean; previous: boolean }
export type WaveFight = Refusal | { error?: undefined; report: string; summary: string; json: string; waves: WaveButtons };
export type WaveMove = Refusal | { error?: undefined; battle: Record<string, any>; report: string; waves: WaveButtons };
export interface Waves {
    fight(battle: string): WaveFight;
    next(battle: string, lastAttackLevel: number): WaveMove;
    previous(battle: string, lastAttackLevel: number): WaveMove;
    reset(): WaveButtons;
    buttons(): WaveButtons;
}

export interface TorvikCore extends SideCore, ResultsCore {
    validate(battle: string): Partial<Refusal>;
    fight(battle: string): BattleOutput;
    costs(battle: string): Refusal | { error?: undefined; attacker: SideCost; defender: SideCost };
    hints(battle: string, decimalSeparator: string):
        Refusal | { error?: undefined; attacker: string[]; defender: string[]; places: string[] };
    optimise(battle: string, options: OptimiserOptions): OptimiserOutput;
    // A deep search spread over workers: one start run alone, all starts' results (in start
    // order, null for one not begun) combined, and the line saying where they stand.
    deepStart(battle: string, options: OptimiserOptions, index: number): DeepStartReport;
    deepSearch(battle: string, options: OptimiserOptions, starts: (DeepStartReport | null)[], workers: number): OptimiserOutput;
    deepProgress(options: OptimiserOptions, starts: (DeepStartReport | null)[], pass: number, passStep: number): string;
    // The number of starts as typed: the number read, or the number in force with the refusal.
    deepStartsValue(text: string, inForce: number): { starts: number; refusal: string };
    // "Что если": the inputs a map may vary, the core's check of the axes ("key=from:to:step",
    // one or two) and one block of rows of a map's cells, seven numbers a cell (sweep_bindings.cpp).
    sweepInputs(battle: string): Refusal | { error?: undefined; inputs: SweepInputInfo[] };
    sweepCheck(battle: string, specs: string[]): Refusal | { error?: undefined; width: number; height: number };
    sweepBlock(battle: string, specs: string[], first: number, rows: number): Refusal | { error?: undefined; cells: Float64Array };
    formCommand(battle: string, command: string): Refusal | CommandOutput;
    view(battle: string, decimalSeparator: string): Refusal | FormView;
    catalogue(): Catalogue;
    settingFieldAcceptsKey(text: string, caret: number, key: string): boolean;
    // The exact attack value rule: the value typed, or the value in force with the refusal.
    exactValue(text: string, inForce: number): { value: number; refusal: string };
    exactValueText(value: number): string;
    Waves: new () => Waves;
}

export interface SweepInputInfo { key: string; label: string; value: number; lowest: number; highest: number }

declare global {
    // Defined by torvik-core.js, loaded before the page's script.
    function createTorvikCore(): Promise<TorvikCore>;
}
