// The WebAssembly core's interface for one side's magic list and for files, as the page sees
// it (src/web/magic_bindings.cpp, src/web/file_bindings.cpp).

import type { BattleStateAccess, StepMark } from './battle_state';
import { showError } from './dom';
import type { Refusal, SideName } from './torvik_core';

export interface MagicDialogTexts {
    terrains: string[]; targets: string[]; classes: string[]; stats: string[]; weapons: string[];
    maxSiegeLevel: number; siegePercentDigits: number; perRoundDigits: number;
    title: string; fortificationSign: string; magicTowerSign: string; towerSign: string;
}

// The editing row: list items (terrain and class 0-based, target and stat from 1), the sign
// and unit shown, and the amount's text.
export interface MagicRow {
    terrain: number; target: number; unitClass: number; stat: number;
    sign: string; unit: string; amount: string;
}

export interface SiegeValues {
    weapon: number; weaponLevel: number; trojanHorse: number;
    fortificationLoss: number; magicTowerChange: number; towerChange: number; perRound: number;
}
export interface SiegeFields {
    weapon: number; weaponLevel: number; trojanHorse: number;
    fortificationLoss: string; magicTowerChange: string; towerChange: string; perRound: string;
}

export type SideChange = Refusal | { error?: undefined; side: string };
export type FileBytes = Refusal | { error?: undefined; bytes: Uint8Array };

export interface SideCore {
    magicDialog(side: SideName): MagicDialogTexts;
    magicStartRow(): MagicRow;
    magicChoose(row: MagicRow, choice: 'terrain' | 'target' | 'unitClass' | 'stat', value: number): MagicRow;
    tidyNumber(text: string): string;
    magicView(battle: string, side: SideName):
        Refusal | { error?: undefined; lines: string[]; siege: SiegeValues };
    addMagic(battle: string, side: SideName, row: MagicRow): SideChange;
    removeMagic(battle: string, side: SideName, index: number): SideChange;
    takeMagic(battle: string, side: SideName, index: number): Refusal | { error?: undefined; side: string; row: MagicRow };
    eraseMagic(battle: string, side: SideName): SideChange;
    storeSiege(battle: string, side: SideName, fields: SiegeFields): SideChange;
    loadMagicFile(battle: string, side: SideName, bytes: Uint8Array, fileName: string): SideChange;
    saveMagicFile(battle: string, side: SideName): FileBytes;
    openBattleFile(bytes: Uint8Array, fileName: string): Refusal | { error?: undefined; battle: string };
    saveBattleFile(battle: string): FileBytes;
    loadArmyFile(battle: string, side: SideName, bytes: Uint8Array, fileName: string): SideChange;
    saveArmyFile(battle: string, side: SideName): FileBytes;
}

// Puts a changed side into the battle, or shows why the core refused; true when applied.
export function applySideChange(state: BattleStateAccess, side: SideName, change: SideChange, step: StepMark): boolean {
    if (change.error !== undefined) {
        showError(change.error);
        return false;
    }
    showError('');
    state.set({ ...state.get(), [side]: JSON.parse(change.side) }, step);
    return true;
}
