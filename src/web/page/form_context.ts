// What every part of the form shares: the core, its catalogue, the last view of the battle
// and the three ways to change the battle.
import type { Catalogue, FormView, SideName, TorvikCore } from './torvik_core';
import type { BattleFile, StepMark } from './battle_state';

export interface FormContext {
    core: TorvikCore;
    catalogue: Catalogue;
    // The view of the battle on show (complete battle file, pictures, hints, costs).
    view(): FormView;
    // Changes values of the complete battle file directly (a count, a check box) as the undo
    // step `step` (its name from catalogue.steps).
    set(change: (battle: BattleFile) => void, step: StepMark): void;
    // Runs a control's rule in the core ("faction", "cycleLevel", ...; form_commands.cpp).
    command(name: string, argumentsOf?: Record<string, string | number>): void;
    // Fights the battle on show, as "Расчет боя" does (a raw edit waiting in its field stays there).
    fight(): void;
}

export const sides: SideName[] = ['attacker', 'defender'];

// Where the site keeps the pictures of units, heroes and buildings.
export const pictureFolder = 'img/';
