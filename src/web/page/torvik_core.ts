// The WebAssembly core's interface as the page sees it (src/web/bindings.cpp).

export interface Refusal { error: string }
export interface BattleOutput { error?: string; report: string; json: string }
export interface SideCost { cost: number; upkeep: number; costText: string; upkeepText: string }
export interface OptimiserProgress { battles: number; pass: number; passStep: number; enemyLoss: number; text: string }
export interface OptimiserOptions {
    side: 'attacker' | 'defender';
    step?: number;
    minimum?: number;
    minimiseLosses?: boolean;
    minimiseUpkeep?: boolean;
    progressEvery?: number;
    onProgress?: (progress: OptimiserProgress) => boolean;
}
export interface OptimiserOutput {
    error?: string; cancelled: boolean; battles: number; counts: number[]; text: string; json: string;
}

export interface TorvikCore {
    validate(battle: string): Partial<Refusal>;
    fight(battle: string): BattleOutput;
    costs(battle: string): Refusal | { error?: undefined; attacker: SideCost; defender: SideCost };
    hints(battle: string, decimalSeparator: string):
        Refusal | { error?: undefined; attacker: string[]; defender: string[]; places: string[] };
    optimise(battle: string, options: OptimiserOptions): OptimiserOutput;
}

declare global {
    // Defined by torvik-core.js, loaded before the page's script.
    function createTorvikCore(): Promise<TorvikCore & import('./side_core').SideCore>;
}
