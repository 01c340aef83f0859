// "График боя" under the report: the last battle fought, drawn from the core's course of it
// (battleCourse) as the window's chart draws it, both sides or one side slot by slot, and
// saved as PNG or SVG. It follows the report: a report that is the battle on show's own
// brings that battle's chart; an outdated report keeps the chart of the battle it tells.
import { drawChart, kDarkTheme, kLightTheme } from './battle_chart_svg';
import { currentBattleText } from './battle_state';
import { chartModel, type ChartViewName, type Course } from './chart_model';
import { make, showError } from './dom';
import { button, download } from './file_transfer';
import type { TorvikCore } from './torvik_core';

const kViews: [ChartViewName, string][] = [
    ['both', 'обе стороны'], ['attacker', 'Атакующий по отрядам'], ['defender', 'Защитник по отрядам'],
];
const kNoBattle = 'Боя ещё не было: нажмите «Расчет боя»';
const darkScreen = matchMedia('(prefers-color-scheme: dark)');

// The SVG as a file: a standalone document.
const svgFileText = (chart: SVGSVGElement) => `<?xml version="1.0" encoding="UTF-8"?>\n${new XMLSerializer().serializeToString(chart)}\n`;

// The SVG drawn on a canvas at twice its size, for a sharp picture on a phone's screen.
async function pngBytes(chart: SVGSVGElement): Promise<Uint8Array> {
    const url = URL.createObjectURL(new Blob([svgFileText(chart)], { type: 'image/svg+xml' }));
    try {
        const picture = new Image();
        picture.src = url;
        await picture.decode();
        const canvas = document.createElement('canvas');
        canvas.width = chart.width.baseVal.value * 2;
        canvas.height = chart.height.baseVal.value * 2;
        canvas.getContext('2d')!.drawImage(picture, 0, 0, canvas.width, canvas.height);
        const blob = await new Promise<Blob | null>(done => canvas.toBlob(done, 'image/png'));
        if (blob === null) throw new Error('toBlob');
        return new Uint8Array(await blob.arrayBuffer());
    } finally {
        URL.revokeObjectURL(url);
    }
}

export function createBattleChart(core: TorvikCore, classes: string[], report: HTMLElement): HTMLElement {
    let course: Course | null = null;
    let charted = ''; // the battle file the chart shows
    const choice = make('select', { id: 'chart-view' }) as HTMLSelectElement;
    choice.append(...kViews.map(([value, text]) => make('option', { value, text })));
    const place = make('div', { class: 'chart-place', id: 'chart-place' });
    const empty = make('p', { class: 'chart-empty', text: kNoBattle });
    let drawn: SVGSVGElement | null = null;

    const savePng = button('сохранить PNG…', () => {
        if (drawn === null) return;
        pngBytes(drawn).then(bytes => download('график боя.png', bytes, 'image/png'),
                             () => showError('График не удалось нарисовать в PNG.'));
    });
    savePng.id = 'chart-save-png';
    const saveSvg = button('сохранить SVG…', () => {
        if (drawn !== null) download('график боя.svg', new TextEncoder().encode(svgFileText(drawn)), 'image/svg+xml');
    });
    saveSvg.id = 'chart-save-svg';

    function redraw() {
        empty.hidden = course !== null;
        savePng.disabled = saveSvg.disabled = course === null;
        if (course === null) {
            drawn = null;
            place.replaceChildren();
            return;
        }
        const width = Math.max(300, Math.floor(place.clientWidth || 320));
        drawn = drawChart(chartModel(course, choice.value as ChartViewName, classes), width,
                          darkScreen.matches ? kDarkTheme : kLightTheme);
        drawn.setAttribute('aria-label', `График боя: ${drawn.querySelector('title')?.textContent ?? ''}`);
        place.replaceChildren(drawn);
    }

    const follow = () => {
        const shown = report.textContent ?? '';
        if (shown === '') {
            course = null;
            charted = '';
        } else {
            const battle = currentBattleText();
            if (battle === charted && course !== null) return;
            const own = core.exportBattle(battle, 'text');
            if (own.error !== undefined || own.text !== shown) return; // an outdated report: its battle stays charted
            const figures = core.battleCourse(battle);
            if (figures.error !== undefined) return;
            course = figures;
            charted = battle;
        }
        redraw();
    };
    choice.addEventListener('change', redraw);
    darkScreen.addEventListener('change', redraw);
    // Drawn at the width it has: a turned phone or a resized window gets it anew.
    let lastWidth = 0;
    new ResizeObserver(() => {
        if (place.clientWidth === lastWidth) return;
        lastWidth = place.clientWidth;
        redraw();
    }).observe(place);
    new MutationObserver(follow).observe(report, { childList: true, characterData: true, subtree: true });

    const view = make('section', { class: 'battle-chart', id: 'battle-chart', 'aria-labelledby': 'battle-chart-title' },
        make('h2', { id: 'battle-chart-title', text: 'График боя' }),
        make('div', { class: 'chart-controls' },
            make('label', { for: 'chart-view', text: 'Показать:' }), choice, savePng, saveSvg),
        empty, place);
    follow();
    return view;
}
