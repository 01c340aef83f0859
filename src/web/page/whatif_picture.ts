// Draws a map of "Что если" on a canvas: a heat map of cells for two inputs, a line over the
// values for one, the values along the axes, and the frontier between the cells the chosen
// side wins and those it loses outlined. The picture is drawn at `zoom` times its natural size
// and scrolls inside its box; `cellAt` tells which cell a point of it shows.
import { groupedMoney } from './chart_model';
import { kCellFigures } from './whatif_run';

export type Measure = 'outcome' | 'own' | 'enemy' | 'ratio';

export interface SweepMap {
    keys: string[];
    values: number[][]; // each axis's values
    cells: Float64Array; // kCellFigures numbers a cell, x fastest
    side: 0 | 1;         // whose outcome and losses the colour tells
    measure: Measure;
}

// The colours the legend names too.
export const kColours = {
    won: '#2f8a45', lost: '#c4463a', wonBand: '#d6eedb', lostBand: '#f5d7d3', low: 'rgb(250,240,200)', high: 'rgb(40,60,140)',
    frontier: '#111111', line: '#222222',
};
const kLow = [250, 240, 200];
const kHigh = [40, 60, 140];
const kLeft = 72;
const kTop = 8;
const kBottom = 30;
const kRight = 12;
const kLineHeight = 180;

export const cellOf = (map: SweepMap, x: number, y: number) =>
    map.cells.subarray((y * map.values[0].length + x) * kCellFigures, (y * map.values[0].length + x + 1) * kCellFigures);

export const wins = (map: SweepMap, cell: Float64Array) => cell[map.side] === 1;

export function measureOf(map: SweepMap, cell: Float64Array): number {
    const own = map.side;
    const enemy = 1 - own;
    switch (map.measure) {
    case 'outcome': return wins(map, cell) ? 1 : 0;
    case 'own': return cell[2 + own];
    case 'enemy': return cell[2 + enemy];
    case 'ratio': return cell[4 + own] > 0 ? cell[2 + enemy] / cell[4 + own] : 0;
    }
}

export function measureRange(map: SweepMap): [number, number] {
    let low = Infinity;
    let high = -Infinity;
    for (let start = 0; start < map.cells.length; start += kCellFigures) {
        const value = measureOf(map, map.cells.subarray(start, start + kCellFigures));
        low = Math.min(low, value);
        high = Math.max(high, value);
    }
    return [low, high];
}

export const measureText = (measure: Measure, value: number) =>
    (measure === 'ratio' ? value.toFixed(2).replace('.', ',') : groupedMoney(value));

function colourOf(map: SweepMap, cell: Float64Array, [low, high]: [number, number]): string {
    if (map.measure === 'outcome') return wins(map, cell) ? kColours.won : kColours.lost;
    const share = high > low ? (measureOf(map, cell) - low) / (high - low) : 0;
    const mix = kLow.map((part, index) => Math.round(part + (kHigh[index] - part) * share));
    return `rgb(${mix.join(',')})`;
}

// The size of a cell at zoom 1: the map about 600 px wide, a cell no smaller than a pixel.
function cellSize(map: SweepMap, zoom: number): [number, number] {
    const across = Math.max(1, Math.min(28, Math.floor(600 / map.values[0].length)));
    const down = map.values.length > 1 ? Math.max(1, Math.min(28, Math.floor(360 / map.values[1].length))) : 0;
    return [across * zoom, down * zoom];
}

// Marks along an axis: about one for every 60 px.
function marks(count: number, size: number): number[] {
    const every = Math.max(1, Math.ceil(60 / size));
    const list: number[] = [];
    for (let index = 0; index < count; index += every) list.push(index);
    return list;
}

export function drawMap(canvas: HTMLCanvasElement, map: SweepMap, zoom: number): void {
    const [across, down] = cellSize(map, zoom);
    const width = map.values[0].length;
    const height = map.values.length > 1 ? map.values[1].length : 1;
    const plotHeight = down > 0 ? down * height : kLineHeight;
    // Drawn at the screen's own pixels, so a phone's map is sharp; laid out in CSS pixels.
    const sharpness = Math.min(2, window.devicePixelRatio || 1);
    const [outerWidth, outerHeight] = [kLeft + Math.max(across * width, 120) + kRight, kTop + plotHeight + kBottom];
    canvas.width = outerWidth * sharpness;
    canvas.height = outerHeight * sharpness;
    canvas.style.width = `${outerWidth}px`;
    canvas.style.height = `${outerHeight}px`;
    const paint = canvas.getContext('2d')!;
    paint.scale(sharpness, sharpness);
    paint.fillStyle = '#ffffff';
    paint.fillRect(0, 0, outerWidth, outerHeight);
    const range = measureRange(map);
    const bottom = kTop + plotHeight;
    if (down > 0) {
        for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
                paint.fillStyle = colourOf(map, cellOf(map, x, y), range);
                paint.fillRect(kLeft + x * across, bottom - (y + 1) * down, across, down);
            }
        }
    } else {
        // A line: the cells' outcomes as bands behind the line of the measure.
        for (let x = 0; x < width; ++x) {
            paint.fillStyle = wins(map, cellOf(map, x, 0)) ? kColours.wonBand : kColours.lostBand;
            paint.fillRect(kLeft + x * across, kTop, across, plotHeight);
        }
        const [low, high] = range;
        const level = (value: number) => bottom - 6 - (high > low ? (value - low) / (high - low) : 0.5) * (plotHeight - 12);
        paint.strokeStyle = map.measure === 'outcome' ? kColours.line : kColours.high;
        paint.lineWidth = 2;
        paint.beginPath();
        for (let x = 0; x < width; ++x) {
            const point = [kLeft + (x + 0.5) * across, level(measureOf(map, cellOf(map, x, 0)))] as const;
            if (x === 0) paint.moveTo(...point);
            else paint.lineTo(...point);
        }
        paint.stroke();
        paint.fillStyle = '#222222';
        paint.font = '12px sans-serif';
        paint.textAlign = 'right';
        paint.fillText(measureText(map.measure, high), kLeft - 4, kTop + 12);
        paint.fillText(measureText(map.measure, low), kLeft - 4, bottom - 2);
    }
    // The frontier: every edge between a cell won and one lost.
    paint.strokeStyle = kColours.frontier;
    paint.lineWidth = Math.max(2, Math.min(3, across / 4));
    paint.beginPath();
    const rows = down > 0 ? height : 1;
    const rowHeight = down > 0 ? down : plotHeight;
    for (let y = 0; y < rows; ++y) {
        for (let x = 0; x < width; ++x) {
            const won = wins(map, cellOf(map, x, y));
            const left = kLeft + (x + 1) * across;
            const top = bottom - (y + 1) * rowHeight;
            if (x + 1 < width && wins(map, cellOf(map, x + 1, y)) !== won) {
                paint.moveTo(left, top);
                paint.lineTo(left, top + rowHeight);
            }
            if (y + 1 < rows && wins(map, cellOf(map, x, y + 1)) !== won) {
                paint.moveTo(left - across, top);
                paint.lineTo(left, top);
            }
        }
    }
    paint.stroke();
    paint.fillStyle = '#222222';
    paint.font = '12px sans-serif';
    paint.textAlign = 'center';
    for (const x of marks(width, across)) {
        paint.fillText(String(map.values[0][x]), kLeft + (x + 0.5) * across, bottom + 16);
    }
    if (down > 0) {
        paint.textAlign = 'right';
        for (const y of marks(height, down)) {
            paint.fillText(String(map.values[1][y]), kLeft - 4, bottom - (y + 0.5) * down + 4);
        }
    }
}

// The cell [x, y] a point of the canvas (in CSS pixels from its corner) shows, or null off the map.
export function cellAt(map: SweepMap, zoom: number, px: number, py: number): [number, number] | null {
    const [across, down] = cellSize(map, zoom);
    const x = Math.floor((px - kLeft) / across);
    const height = map.values.length > 1 ? map.values[1].length : 1;
    const bottom = kTop + (down > 0 ? down * height : kLineHeight);
    const y = down > 0 ? Math.floor((bottom - py) / down) : 0;
    if (x < 0 || x >= map.values[0].length || y < 0 || y >= height || py > bottom || py < kTop) return null;
    return [x, y];
}

// Where cell [x, y]'s middle is on the canvas (for keys and for tests of taps).
export function cellMiddle(map: SweepMap, zoom: number, x: number, y: number): [number, number] {
    const [across, down] = cellSize(map, zoom);
    const height = map.values.length > 1 ? map.values[1].length : 1;
    const bottom = kTop + (down > 0 ? down * height : kLineHeight);
    return [kLeft + (x + 0.5) * across, down > 0 ? bottom - (y + 0.5) * down : kTop + kLineHeight / 2];
}

// Outlines cell [x, y] on the map drawn last: the cell the keys have reached.
export function markCell(canvas: HTMLCanvasElement, map: SweepMap, zoom: number, x: number, y: number): void {
    const [across, down] = cellSize(map, zoom);
    const [middleX, middleY] = cellMiddle(map, zoom, x, y);
    const high = down > 0 ? down : kLineHeight;
    const paint = canvas.getContext('2d')!;
    paint.lineWidth = 2;
    paint.strokeStyle = '#ffffff';
    paint.strokeRect(middleX - across / 2 - 2, middleY - high / 2 - 2, across + 4, high + 4);
    paint.strokeStyle = '#000000';
    paint.strokeRect(middleX - across / 2 - 4, middleY - high / 2 - 4, across + 8, high + 8);
}
