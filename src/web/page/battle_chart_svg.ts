// Draws a chart model (chart_model.ts) as SVG at a given width: the rounds along the bottom,
// money on the left, losses in per cent on the right, the title above and the legend below,
// every text at a size that stays readable on a phone. Each line and mark carries its figures
// in data attributes (data-name, data-axis, data-points), so what is drawn can be checked
// against the core's course.
import { groupedMoney, moneyScale, type ChartLine, type ChartModel, type OutcomeMark } from './chart_model';

// The colours of the surface the chart sits on: light or dark.
export interface ChartTheme { background: string; text: string; grid: string }
export const kLightTheme: ChartTheme = { background: '#ffffff', text: '#222222', grid: '#d8d2c4' };
// On a dark surface black would vanish: what the window draws black is drawn in the text's colour.
export const kDarkTheme: ChartTheme = { background: '#12110f', text: '#e8e2d4', grid: '#4a453b' };

const kNamespace = 'http://www.w3.org/2000/svg';
const kDashes: Record<ChartLine['style'], string | undefined> = { solid: undefined, dash: '8 5', dot: '2 4' };

function svg<K extends keyof SVGElementTagNameMap>(tag: K, attributes: Record<string, string | number | undefined>,
                                                    text?: string): SVGElementTagNameMap[K] {
    const element = document.createElementNS(kNamespace, tag);
    for (const [name, value] of Object.entries(attributes)) {
        if (value !== undefined) element.setAttribute(name, String(value));
    }
    if (text !== undefined) element.textContent = text;
    return element;
}

// About how wide a text is at `size` px in the page's sans-serif (for laying out, not clipping).
const roughWidth = (text: string, size: number) => text.length * size * 0.56;

// Splits `text` into lines of at most `room` px, at its spaces.
function wrapped(text: string, size: number, room: number): string[] {
    const lines: string[] = [];
    let line = '';
    for (const word of text.split(' ')) {
        const longer = line === '' ? word : `${line} ${word}`;
        if (line !== '' && roughWidth(longer, size) > room) {
            lines.push(line);
            line = word;
        } else {
            line = longer;
        }
    }
    return [...lines, line];
}

export function drawChart(model: ChartModel, width: number, theme: ChartTheme): SVGSVGElement {
    const narrow = width < 560;
    const font = narrow ? 12 : 13;
    const colourOf = (colour: string) => (colour === '#000000' ? theme.text : colour);
    const titleLines = wrapped(model.title, font + 2, width - 16);
    const top = 12 + titleLines.length * (font + 6) + 8;
    const { step, top: moneyTop } = moneyScale(model.largestMoney);
    // Room for the widest money mark beside the axis's title.
    const left = Math.ceil(font + 14 + roughWidth(groupedMoney(moneyTop), font));
    const right = font + 34;
    const plotWidth = width - left - right;
    const plotHeight = Math.round(Math.min(340, Math.max(200, width * 0.5)));
    const bottom = top + plotHeight;
    // The legend: one entry a row on a phone, two columns wider.
    const columns = narrow ? 1 : 2;
    const legendTop = bottom + 44;
    const entries = [...model.lines, ...model.marks];
    const rows = Math.ceil(entries.length / columns);
    const height = legendTop + rows * (font + 9) + 8;

    const chart = svg('svg', {
        xmlns: kNamespace, width, height, viewBox: `0 0 ${width} ${height}`, role: 'img',
        'font-family': "'Liberation Sans', Arial, sans-serif", 'font-size': font, 'data-rounds': model.lastRound,
    });
    chart.append(svg('title', {}, model.title), svg('rect', { width, height, fill: theme.background }));
    titleLines.forEach((line, index) => chart.append(svg('text', {
        x: width / 2, y: 12 + (index + 1) * (font + 6) - 4, 'text-anchor': 'middle', 'font-size': font + 2,
        'font-weight': 'bold', fill: theme.text,
    }, line)));

    const lastX = Math.max(model.lastRound, 1);
    const x = (round: number) => left + (round + 0.25) / (lastX + 0.5) * plotWidth;
    const y = (value: number, axis: 'money' | 'loss') => bottom - value / (axis === 'money' ? moneyTop : 100) * plotHeight;
    const number = (value: number) => Math.round(value * 100) / 100;

    // The money marks with their grid, the losses' marks on the right, the rounds below.
    for (let value = 0; value <= moneyTop + step / 2; value += step) {
        chart.append(svg('line', { x1: left, x2: left + plotWidth, y1: number(y(value, 'money')), y2: number(y(value, 'money')), stroke: theme.grid }),
                     svg('text', { x: left - 4, y: y(value, 'money') + font / 3, 'text-anchor': 'end', fill: theme.text },
                         value === 0 ? '0' : groupedMoney(value)));
    }
    for (let percent = 0; percent <= 100; percent += 20) {
        chart.append(svg('text', { x: left + plotWidth + 4, y: y(percent, 'loss') + font / 3, fill: theme.text }, String(percent)));
    }
    // At most about one round label per 28 px.
    const every = Math.max(1, Math.ceil((lastX + 1) * 28 / plotWidth));
    for (let round = 0; round <= lastX; round += every) {
        chart.append(svg('line', { x1: number(x(round)), x2: number(x(round)), y1: bottom, y2: bottom + 4, stroke: theme.text }),
                     svg('text', { x: x(round), y: bottom + font + 4, 'text-anchor': 'middle', fill: theme.text }, String(round)));
    }
    chart.append(svg('rect', { x: left, y: top, width: plotWidth, height: plotHeight, fill: 'none', stroke: theme.text }));
    chart.append(svg('text', { x: left + plotWidth / 2, y: bottom + 2 * font + 10, 'text-anchor': 'middle', fill: theme.text }, 'раунд'));
    const sideTitle = (text: string, atX: number, turn: number) => svg('text', {
        x: atX, y: top + plotHeight / 2, 'text-anchor': 'middle', fill: theme.text, transform: `rotate(${turn} ${atX} ${top + plotHeight / 2})`,
    }, text);
    // Turned a quarter to the right a text's letters stand right of its line: it starts a
    // letter's height from the edge.
    chart.append(sideTitle('стоимость войск', font + 2, -90), sideTitle('потери, %', width - font - 4, 90));

    const plot = svg('g', { class: 'chart-lines' });
    for (const each of model.lines) {
        plot.append(svg('polyline', {
            points: each.points.map(([round, value]) => `${number(x(round))},${number(y(value, each.axis))}`).join(' '),
            fill: 'none', stroke: colourOf(each.colour), 'stroke-width': each.width, 'stroke-dasharray': kDashes[each.style],
            'stroke-linejoin': 'round', 'data-name': each.name, 'data-axis': each.axis, 'data-points': JSON.stringify(each.points),
        }));
    }
    for (const mark of model.marks) plot.append(markShape(mark, x(mark.at[0]), y(mark.at[1], mark.axis), theme));
    chart.append(plot);

    const columnWidth = (width - 16) / columns;
    entries.forEach((entry, index) => {
        const atX = 8 + (index % columns) * columnWidth;
        const atY = legendTop + Math.floor(index / columns) * (font + 9);
        const sample = 'points' in entry
            ? svg('line', { x1: atX, x2: atX + 26, y1: atY, y2: atY, stroke: colourOf(entry.colour), 'stroke-width': entry.width,
                            'stroke-dasharray': kDashes[entry.style] })
            : withoutFigures(markShape(entry, atX + 13, atY, theme, 10));
        chart.append(sample, svg('text', { x: atX + 32, y: atY + font / 3, fill: theme.text }, entry.name));
    });
    return chart;
}

// A legend's sample is no figure of the battle.
function withoutFigures(element: SVGElement): SVGElement {
    for (const name of ['data-name', 'data-axis', 'data-points']) element.removeAttribute(name);
    return element;
}

function markShape(mark: OutcomeMark, atX: number, atY: number, theme: ChartTheme, size = 13): SVGElement {
    const common = {
        fill: mark.colour, stroke: theme.text, 'stroke-width': 1, 'data-name': mark.name, 'data-axis': mark.axis,
        'data-points': JSON.stringify([mark.at]),
    };
    return mark.won
        ? svg('circle', { ...common, cx: atX, cy: atY, r: size / 2 })
        : svg('rect', { ...common, x: atX - size / 2, y: atY - size / 2, width: size, height: size });
}
