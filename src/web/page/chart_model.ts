// What the battle chart shows, built from the core's course of the battle (battleCourse) as the
// window's chart builds it (src/calculator/widgets/battle_chart.cpp): the same series, names,
// colours, line styles and marks. Only the figures' layout lives here; every figure is the
// core's own.
import type { SideCourse } from './results_core';

export type ChartViewName = 'both' | 'attacker' | 'defender';
export interface Course { lastRound: number; attacker: SideCourse; defender: SideCourse }

export type LineStyle = 'solid' | 'dash' | 'dot';
// A line over the rounds, against the money axis or the losses' (per cent) one.
export interface ChartLine {
    name: string; colour: string; width: number; style: LineStyle; axis: 'money' | 'loss';
    points: [number, number][];
}
// The outcome at the last round: a circle for a win, a square for a loss.
export interface OutcomeMark { name: string; colour: string; won: boolean; axis: 'money' | 'loss'; at: [number, number] }
export interface ChartModel { title: string; lastRound: number; lines: ChartLine[]; marks: OutcomeMark[]; largestMoney: number }

const kSideNames = ['Атакующий', 'Защитник'];
export const kSideColours = ['#c0392b', '#2471a3'];
// One colour per class, carrier to mage (the Okabe–Ito colours with grey and black).
export const kSlotColours = ['#808080', '#d55e00', '#e69f00', '#cc79a7', '#009e73', '#56b4e9', '#000000', '#0072b2'];
const kWon = 1;

const outcomeText = (outcome: number) => (outcome === kWon ? 'победа' : 'поражение');
const sidesOf = (course: Course) => [course.attacker, course.defender];

function line(course: Course, name: string, colour: string, width: number, style: LineStyle, axis: ChartLine['axis'],
              figure: (round: number) => number): ChartLine {
    const points: [number, number][] = [];
    for (let round = 0; round <= course.lastRound; ++round) points.push([round, figure(round)]);
    return { name, colour, width, style, axis, points };
}

// The losses the retreat test weighs, and the threshold it weighs them against.
function retreatLines(course: Course, side: number): ChartLine[] {
    const figures = sidesOf(course)[side];
    const name = kSideNames[side];
    const colour = kSideColours[side];
    return [
        line(course, `${name}: потери, %`, colour, 1.5, 'dash', 'loss', round => figures.lossPercent[round]),
        { name: `${name}: отступать при потерях ${figures.retreatThreshold}%`, colour, width: 2.5, style: 'dot', axis: 'loss',
          points: [[0, figures.retreatThreshold], [Math.max(course.lastRound, 1), figures.retreatThreshold]] },
    ];
}

function outcomeMark(course: Course, side: number, at: number, axis: OutcomeMark['axis']): OutcomeMark {
    const outcome = sidesOf(course)[side].outcome;
    return { name: `${kSideNames[side]}: ${outcomeText(outcome)}`, colour: kSideColours[side], won: outcome === kWon,
             axis, at: [course.lastRound, at] };
}

// The chart of `course` in `view`; `classes` names the slots (the catalogue's class names).
export function chartModel(course: Course, view: ChartViewName, classes: string[]): ChartModel {
    const lines: ChartLine[] = [];
    const marks: OutcomeMark[] = [];
    const last = course.lastRound;
    if (view === 'both') {
        sidesOf(course).forEach((figures, side) => {
            lines.push(line(course, kSideNames[side], kSideColours[side], 3, 'solid', 'money', round => figures.value[round]));
            marks.push(outcomeMark(course, side, figures.value[last], 'money'));
        });
        for (const side of [0, 1]) lines.push(...retreatLines(course, side));
    } else {
        const side = view === 'attacker' ? 0 : 1;
        const figures = sidesOf(course)[side];
        figures.slotValue[0].forEach((value, slot) => {
            // A slot without troops stays empty all battle.
            if (value === 0) return;
            lines.push(line(course, classes[slot], kSlotColours[slot], 2.5, 'solid', 'money', round => figures.slotValue[round][slot]));
        });
        lines.push(...retreatLines(course, side));
        marks.push(outcomeMark(course, side, figures.lossPercent[last], 'loss'));
    }
    const largestMoney = Math.max(0, ...lines.filter(each => each.axis === 'money').flatMap(each => each.points.map(point => point[1])));
    const [attacker, defender] = sidesOf(course);
    const title = `${kSideNames[0]}: ${outcomeText(attacker.outcome)}, ${kSideNames[1]}: ${outcomeText(defender.outcome)} · раундов: ${last}`;
    return { title, lastRound: last, lines, marks, largestMoney };
}

// The money axis's marks at round figures (1, 2 or 5 times a power of ten, about five of
// them), as the window's axis has them: the step and the top value.
export function moneyScale(largest: number): { step: number; top: number } {
    const rough = Math.max(largest, 1) / 5;
    const magnitude = 10 ** Math.floor(Math.log10(rough));
    const scaled = rough / magnitude;
    const step = (scaled <= 1 ? 1 : scaled <= 2 ? 2 : scaled <= 5 ? 5 : 10) * magnitude;
    return { step, top: Math.ceil(Math.max(largest, 1) / step) * step };
}

// A sum of money as the cost fields write it, grouped by "'" (12'500), rounded up as they are.
export function groupedMoney(value: number): string {
    return String(Math.ceil(value)).replace(/\B(?=(\d{3})+(?!\d))/g, "'");
}
