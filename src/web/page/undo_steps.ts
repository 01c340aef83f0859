// Undo and redo over moments of the page: the battle and the report on show. Each change is one
// step named as the window names it; a run of changes to one field (typing a count digit by
// digit) is one step. The oldest steps go once there are `limit` of them. The same rules as the
// window's history (src/calculator/undo_history.cpp), kept here because the page's state is
// the battle file it holds, not the window's calculator.
import type { BattleFile } from './battle_state';

// `waves` numbers the wave book the core keeps for this tab (Waves.keep); it is not kept in
// storage, as the book itself starts anew with each visit.
export interface Shown { report: string; outdated: boolean; waves?: number }
export interface Moment { battle: BattleFile; shown: Shown }
interface Step { name: string; mergeKey: string; other: Moment }

const sameMoment = (a: Moment, b: Moment) =>
    a.shown.report === b.shown.report && a.shown.outdated === b.shown.outdated && a.shown.waves === b.shown.waves
    && JSON.stringify(a.battle) === JSON.stringify(b.battle);

// How the steps are kept in browser storage: each report text once, the moments naming it by
// its index in `reports`.
interface KeptMoment { battle: BattleFile; report: number; outdated: boolean }
interface KeptStep { name: string; mergeKey: string; other: KeptMoment }
export interface KeptSteps { current: KeptMoment; undo: KeptStep[]; redo: KeptStep[]; mergeable: boolean; reports: string[] }

export class UndoSteps {
    private current: Moment;
    private undoSteps: Step[] = [];
    private redoSteps: Step[] = [];
    private mergeable = false; // the last step may still take in a run of changes

    constructor(private readonly limit: number, now: Moment) {
        this.current = now;
    }

    // The page has reached `now`. A changed moment becomes a step named `name`; it joins the
    // step just recorded when both carry the same non-empty `mergeKey`. Returns whether a step
    // was added or extended.
    record(name: string, mergeKey: string, now: Moment): boolean {
        if (sameMoment(now, this.current)) return false;
        this.redoSteps = [];
        if (this.joins(mergeKey)) {
            this.undoSteps[this.undoSteps.length - 1].name = name;
        } else {
            this.undoSteps.push({ name, mergeKey, other: this.current });
            if (this.undoSteps.length > this.limit) this.undoSteps.shift();
            this.mergeable = true;
        }
        this.current = now;
        return true;
    }

    // Takes in what is shown now without a step (a report marked outdated by the change just
    // recorded, the battle given back after a reload).
    takeIn(now: Moment): void {
        this.current = now;
    }

    undo(): Moment | null { return this.cross(this.undoSteps, this.redoSteps); }
    redo(): Moment | null { return this.cross(this.redoSteps, this.undoSteps); }
    undoName(): string { return this.undoSteps[this.undoSteps.length - 1]?.name ?? ''; }
    redoName(): string { return this.redoSteps[this.redoSteps.length - 1]?.name ?? ''; }
    undoCount(): number { return this.undoSteps.length; }
    now(): Moment { return this.current; }

    keep(): KeptSteps {
        const reports: string[] = [];
        const index = new Map<string, number>();
        const moment = ({ battle, shown }: Moment): KeptMoment => {
            if (!index.has(shown.report)) index.set(shown.report, reports.push(shown.report) - 1);
            return { battle, report: index.get(shown.report)!, outdated: shown.outdated };
        };
        const step = (s: Step): KeptStep => ({ name: s.name, mergeKey: s.mergeKey, other: moment(s.other) });
        return {
            current: moment(this.current), undo: this.undoSteps.map(step), redo: this.redoSteps.map(step),
            mergeable: this.mergeable, reports,
        };
    }

    // The steps kept by keep(); null when `kept` is not such a record or `accepts` (the core's
    // battle-file reader) refuses one of its battles: a refused battle never comes back by undo.
    static fromKept(limit: number, kept: KeptSteps, accepts: (battle: BattleFile) => boolean): UndoSteps | null {
        try {
            const moment = (m: KeptMoment): Moment => {
                const report = kept.reports[m.report];
                if (typeof report !== 'string' || typeof m.battle !== 'object' || m.battle === null || !accepts(m.battle)) {
                    throw new Error('not a kept moment');
                }
                return { battle: m.battle, shown: { report, outdated: m.outdated === true } };
            };
            const step = (s: KeptStep): Step => ({ name: String(s.name), mergeKey: String(s.mergeKey), other: moment(s.other) });
            const steps = new UndoSteps(limit, moment(kept.current));
            steps.undoSteps = kept.undo.map(step).slice(-limit);
            steps.redoSteps = kept.redo.map(step).slice(-limit);
            steps.mergeable = kept.mergeable === true;
            return steps;
        } catch {
            return null;
        }
    }

    private joins(mergeKey: string): boolean {
        return this.mergeable && mergeKey !== '' && this.undoSteps[this.undoSteps.length - 1]?.mergeKey === mergeKey;
    }

    // Goes over the last step of `from` to its other side; the step moves to `to`.
    private cross(from: Step[], to: Step[]): Moment | null {
        const step = from.pop();
        if (step === undefined) return null;
        const other = step.other;
        step.other = this.current;
        this.current = other;
        to.push(step);
        this.mergeable = false;
        return other;
    }
}
