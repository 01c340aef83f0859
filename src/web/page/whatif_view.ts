// "Что если": a map of the battle on show over one input (a line) or two (a grid), each from the
// inputs the core offers for this battle (sweepInputs) and checked by the core with its own
// messages. The cells are played in the deep search's workers (whatif_run.ts) with progress
// and a cancel; the colour tells the chosen side's outcome, its losses, the enemy's losses or
// the enemy's losses per money of its own army. A tap on a cell (or Enter on the cell the arrow
// keys reached) shows its figures, puts its inputs into the battle and fights it, one undo step;
// hovering shows a cell's figures. A change of anything but the map's own
// inputs takes the map away: it no longer tells that battle.
import { changeRefusal, currentBattleText, groupSteps, subscribeBattle, type BattleFile } from './battle_state';
import { groupedMoney } from './chart_model';
import { make, showError } from './dom';
import { button } from './file_transfer';
import type { FormContext } from './form_context';
import type { SweepInputInfo } from './torvik_core';
import { cellAt, cellMiddle, cellOf, drawMap, kColours, markCell, measureRange, measureText, type Measure, type SweepMap } from './whatif_picture';
import { runSweep } from './whatif_run';

const kMeasures: [Measure, string][] = [
    ['outcome', 'исход'], ['own', 'свои потери'], ['enemy', 'потери врага'], ['ratio', 'потери врага на 1 своей армии'],
];
const kSideWords = ['атакующий', 'защитник'];
const kMostPlainCells = 10000; // a map this small carries its figures on the picture

// The parts of a key path: "attacker.magic[0].amount" → attacker, magic, 0, amount.
const pathParts = (key: string) => key.split(/[.[\]]+/).filter(part => part !== '').map(part => (/^\d+$/.test(part) ? Number(part) : part));

function writeInput(battle: BattleFile, key: string, value: number) {
    const parts = pathParts(key);
    let place: any = battle;
    for (const part of parts.slice(0, -1)) place = place[part];
    place[parts[parts.length - 1]] = value;
}


// A first range for an input: from its lowest value to about twice its value, some twenty values.
function firstRange(input: SweepInputInfo): [number, number, number] {
    const to = Math.min(input.highest, Math.max(input.value * 2, input.lowest + 20));
    return [input.lowest, to, Math.max(1, Math.ceil((to - input.lowest) / 20))];
}

const percentText = (part: number, whole: number) =>
    `${(whole > 0 ? part / whole * 100 : 0).toFixed(1).replace('.', ',')} %`;

export function createWhatIfView(context: FormContext): HTMLElement {
    const { core, catalogue } = context;
    let inputs: SweepInputInfo[] = [];
    // The core's name of an input the list offers.
    const labelOf = (key: string) => inputs.find(input => input.key === key)?.label ?? key;
    let map: SweepMap | null = null;
    let mapFor = ''; // the battle the map tells, its own inputs left out
    let zoom = 1;
    let run: { stop(): void } | null = null;
    let chosen: [number, number] | null = null; // the cell the keys have reached

    const status = make('p', { class: 'whatif-status', id: 'whatif-status', role: 'status' });
    const figures = make('p', { class: 'whatif-cell', id: 'whatif-cell', 'aria-live': 'polite' });
    const canvas = make('canvas', { id: 'whatif-map', role: 'img', 'aria-label': 'Карта «Что если»' });
    const legend = make('div', { class: 'whatif-legend', id: 'whatif-legend' });
    const scroll = make('div', { class: 'whatif-scroll', tabindex: 0, role: 'region', 'aria-label': 'Карта «Что если»: стрелки выбирают клетку, Enter применяет её' }, canvas);
    const measure = make('select', { id: 'whatif-measure' });
    measure.append(...kMeasures.map(([value, text]) => make('option', { value, text })));
    const side = make('select', { id: 'whatif-side' });
    side.append(...kSideWords.map((text, index) => make('option', { value: index, text })));

    function axis(name: 'x' | 'y', title: string) {
        const choice = make('select', { id: `whatif-${name}-input` });
        const fields = (['from', 'to', 'step'] as const).map(part => make('input', {
            id: `whatif-${name}-${part}`, type: 'number', inputmode: 'numeric', class: 'whatif-number',
        }));
        const words = ['от', 'до', 'шаг'];
        choice.addEventListener('change', () => {
            const input = inputs.find(entry => entry.key === choice.value);
            const range = input === undefined ? ['', '', ''] : firstRange(input);
            fields.forEach((field, index) => { field.value = String(range[index]); });
        });
        const element = make('fieldset', { class: 'whatif-axis' }, make('legend', { text: title }),
            make('label', { for: choice.id, text: 'Значение:' }), choice,
            make('span', { class: 'whatif-range' },
                ...fields.flatMap((field, index) => [make('label', { for: field.id, text: words[index] }), field])));
        return { choice, fields, element };
    }
    const axes = [axis('x', 'По горизонтали'), axis('y', 'По вертикали')];

    // The battle as the map sees it: everything but the map's own inputs.
    function withoutInputs(text: string, keys: string[]): string {
        const view = core.view(text, '.');
        if (view.error !== undefined) return '';
        const battle = view.battle;
        for (const key of keys) writeInput(battle, key, 0);
        delete battle.history;
        return JSON.stringify(battle);
    }

    function fillInputs() {
        const answer = core.sweepInputs(currentBattleText());
        if (answer.error !== undefined) return;
        inputs = answer.inputs;
        axes.forEach(({ choice }, index) => {
            const kept = choice.value;
            const options = inputs.map(input => make('option', { value: input.key, text: input.label }));
            choice.replaceChildren(...(index === 1 ? [make('option', { value: '', text: 'нет (линия)' })] : []), ...options);
            if (inputs.some(input => input.key === kept) || (index === 1 && kept === '')) choice.value = kept;
            else choice.dispatchEvent(new Event('change'));
        });
    }

    function specs(): string[] {
        return axes.filter(({ choice }) => choice.value !== '')
            .map(({ choice, fields }) => `${choice.value}=${fields.map(field => field.value.trim()).join(':')}`);
    }

    function redraw() {
        if (map === null) {
            canvas.width = canvas.height = 0;
            canvas.removeAttribute('style');
            legend.replaceChildren();
            delete canvas.dataset.cells;
            return;
        }
        map.measure = measure.value as Measure;
        map.side = Number(side.value) as 0 | 1;
        drawMap(canvas, map, zoom);
        if (chosen !== null) markCell(canvas, map, zoom, ...chosen);
        const [left, bottom] = cellMiddle(map, zoom, 0, 0);
        const [right, top] = cellMiddle(map, zoom, 1, map.values.length > 1 ? 1 : 0);
        canvas.dataset.cell = `${left},${bottom},${right - left},${bottom - top}`;
        if (map.cells.length / 7 <= kMostPlainCells) canvas.dataset.cells = JSON.stringify(Array.from(map.cells));
        const [low, high] = measureRange(map);
        const sideWord = kSideWords[map.side];
        const swatch = (colour: string, text: string) => make('span', { class: 'whatif-key' },
            make('span', { class: 'whatif-swatch', style: `background:${colour}` }), text);
        const axesText = `по горизонтали: ${labelOf(map.keys[0])}`
            + (map.keys.length > 1 ? `; по вертикали: ${labelOf(map.keys[1])}` : '');
        const measureName = kMeasures.find(([value]) => value === map!.measure)![1];
        const keys = map.values.length === 1
            ? [swatch(map.measure === 'outcome' ? kColours.line : kColours.high, `линия: ${measureName}`),
               swatch(kColours.wonBand, `${sideWord} побеждает`), swatch(kColours.lostBand, `${sideWord} проигрывает`)]
            : map.measure === 'outcome'
                ? [swatch(kColours.won, `${sideWord} побеждает`), swatch(kColours.lost, `${sideWord} проигрывает`)]
                : [swatch(kColours.low, measureText(map.measure, low)), swatch(kColours.high, measureText(map.measure, high))];
        legend.replaceChildren(make('span', { text: `${measureName} (${sideWord}); ${axesText}.` }), ...keys,
                               swatch(kColours.frontier, 'граница победы'));
        canvas.setAttribute('aria-label', `Карта «Что если»: ${measureName} (${sideWord}); ${axesText}`);
    }

    const runButton = button('Построить карту', build);
    runButton.id = 'whatif-run';
    const cancel = button('Отменить', () => finish('Отменено.'));
    cancel.id = 'whatif-cancel';
    cancel.disabled = true;
    const zoomButtons = ([['−', 'Мельче', 0.5], ['+', 'Крупнее', 2]] as const).map(([text, label, factor]) => {
        const element = button(text, () => {
            zoom = Math.min(8, Math.max(1, zoom * factor));
            redraw();
        });
        element.setAttribute('aria-label', `${label}: карта`);
        element.className = 'whatif-zoom';
        return element;
    });

    function finish(text: string) {
        run?.stop();
        run = null;
        runButton.disabled = false;
        cancel.disabled = true;
        status.textContent = text;
    }

    function build() {
        const battle = currentBattleText();
        const wanted = specs();
        const check = core.sweepCheck(battle, wanted);
        if (check.error !== undefined) {
            status.textContent = check.error;
            return;
        }
        const keys = wanted.map(axisText => axisText.slice(0, axisText.indexOf('=')));
        const values = wanted.map(axisText => {
            const [from, to, step] = axisText.slice(axisText.indexOf('=') + 1).split(':').map(Number);
            return Array.from({ length: Math.floor((to - from) / (step || 1)) + 1 }, (_, index) => from + index * (step || 1));
        });
        const started = performance.now();
        runButton.disabled = true;
        cancel.disabled = false;
        figures.textContent = '';
        status.textContent = 'Карта считается…';
        try {
            run = runSweep(battle, wanted, check.width, check.height, {
                progress: (done, all) => { status.textContent = `Рассчитано клеток: ${done} из ${all}…`; },
                done: cells => {
                    const took = Math.round(performance.now() - started);
                    mapFor = withoutInputs(battle, keys);
                    if (withoutInputs(currentBattleText(), keys) !== mapFor) {
                        map = null;
                        redraw();
                        finish('Бой изменился, пока карта считалась: постройте её заново.');
                        return;
                    }
                    map = { keys, values, cells, side: 0, measure: 'outcome' };
                    chosen = null;
                    finish(`Карта рассчитана: ${check.width * check.height} клеток за ${took} мс.`);
                    redraw();
                },
                failed: message => finish(message),
            });
        } catch {
            finish('Карту не удалось рассчитать: браузер не дал обработчика.');
        }
    }

    function cellText(x: number, y: number): string {
        const cell = cellOf(map!, x, y);
        const inputsText = map!.keys.map((key, index) => `${labelOf(key)} = ${map!.values[index][index === 0 ? x : y]}`);
        const sideText = (index: number) => `${kSideWords[index]} — ${cell[index] === 1 ? 'победа' : 'поражение'}, потери `
            + `${groupedMoney(cell[2 + index])} (${percentText(cell[2 + index], cell[4 + index])})`;
        return `${inputsText.join(', ')}: ${sideText(0)}; ${sideText(1)}; раундов: ${cell[6]}.`;
    }

    // The cell's inputs put into the battle and fought: one step.
    function apply(x: number, y: number) {
        const refusal = changeRefusal('form');
        if (refusal !== '') {
            showError(refusal);
            return;
        }
        const shown = map!;
        // Named as the window names a map's cell put into the battle.
        const step = { name: catalogue.steps.whatIf };
        figures.textContent = cellText(x, y);
        groupSteps(step, () => {
            context.set(battle => shown.keys.forEach((key, index) => writeInput(battle, key, shown.values[index][index === 0 ? x : y])), step);
            context.fight();
        });
    }

    canvas.addEventListener('click', event => {
        if (map === null) return;
        const box = canvas.getBoundingClientRect();
        const cell = cellAt(map, zoom, event.clientX - box.left, event.clientY - box.top);
        if (cell !== null) apply(...cell);
    });
    // Hovered, a cell shows its figures; the keys move from cell to cell and Enter applies one.
    canvas.addEventListener('mousemove', event => {
        const box = canvas.getBoundingClientRect();
        const cell = map === null ? null : cellAt(map, zoom, event.clientX - box.left, event.clientY - box.top);
        if (cell !== null) figures.textContent = cellText(...cell);
    });
    const kMoves: Record<string, [number, number]> = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] };
    scroll.addEventListener('keydown', event => {
        if (map === null) return;
        const move = kMoves[event.key];
        if (move !== undefined) {
            const [x, y] = chosen ?? [0, 0];
            const height = map.values.length > 1 ? map.values[1].length : 1;
            chosen = chosen === null ? [0, 0] : [Math.min(map.values[0].length - 1, Math.max(0, x + move[0])),
                                                 Math.min(height - 1, Math.max(0, y + move[1]))];
            figures.textContent = cellText(...chosen);
            redraw();
        } else if (event.key === 'Enter' && chosen !== null) {
            apply(...chosen);
        } else {
            return;
        }
        event.preventDefault();
    });
    measure.addEventListener('change', redraw);
    side.addEventListener('change', redraw);

    subscribeBattle(() => {
        fillInputs();
        if (map === null || run !== null || withoutInputs(currentBattleText(), map.keys) === mapFor) return;
        map = null;
        figures.textContent = '';
        status.textContent = '';
        redraw();
    });
    fillInputs();

    return make('section', { class: 'whatif', id: 'whatif', 'aria-labelledby': 'whatif-title' },
        make('h2', { id: 'whatif-title', text: 'Что если' }),
        make('div', { class: 'whatif-axes' }, ...axes.map(({ element }) => element)),
        make('div', { class: 'whatif-colour' }, make('label', { for: 'whatif-measure', text: 'Цвет:' }), measure,
            make('label', { for: 'whatif-side', text: 'сторона:' }), side),
        make('div', { class: 'buttons' }, runButton, cancel, ...zoomButtons),
        status, scroll, legend, figures);
}
