// The "История боев" view: the fought battles with the window's columns (date and time, wave,
// both armies' values, outcome, losses in money and per cent). One chosen shows its report and
// "Восстановить" puts it back; two chosen show what differs between them, the core's comparison
// (the lists `torvik-battle diff` prints). It reads the history store (fought_battles.ts).
import { historyRows, subscribeFoughtBattles } from './fought_battles';
import { make } from './dom';
import type { HistoryRow, ResultsCore } from './results_core';

export interface HistoryPage {
    core: ResultsCore;
    // Puts a fought battle back on show (one undo step, as a battle file opened); false when refused.
    restore(row: HistoryRow): boolean;
}

interface Difference { key: string; label: string; first: string; second: string }

// "15.12.2026 20:10:35", as the window shows a battle's time.
const shownTime = (time: string) => time.replace(/^(\d{4})-(\d\d)-(\d\d) /, '$3.$2.$1 ');
const caption = (index: number) => `Бой ${index + 1} (${shownTime(historyRows()[index]!.time)})`;

const kColumns = ['№', 'Дата и время', 'Волна', 'Стоимость атакующего', 'Стоимость защитника', 'Исход',
    'Потери атакующего', 'Потери защитника'];

function differenceTable(title: string, differences: Difference[], first: number, second: number): HTMLElement {
    const head = make('tr', {}, ...['Что отличается', caption(first), caption(second)].map(text => make('th', { scope: 'col', text })));
    const body = differences.length === 0
        ? [make('tr', {}, make('td', { colspan: 3, text: 'различий нет' }))]
        : differences.map(difference => make('tr', { 'data-key': difference.key },
            make('th', { scope: 'row', text: difference.label }),
            make('td', { text: difference.first }), make('td', { text: difference.second })));
    return make('div', { class: 'history-scroll', tabindex: 0, role: 'region', 'aria-label': title },
        make('table', { class: 'history-differences' }, make('caption', { text: title }),
            make('thead', {}, head), make('tbody', {}, ...body)));
}

export function mountHistoryView(after: HTMLElement, page: HistoryPage): void {
    // The chosen rows by index, oldest first (the first of a comparison is the older battle).
    let chosen: number[] = [];
    const table = make('table', { class: 'history-table', id: 'history-table' },
        make('thead', {}, make('tr', {}, make('th', { scope: 'col', text: 'Выбор' }),
            ...kColumns.map(text => make('th', { scope: 'col', text })))));
    const rowsBody = make('tbody');
    table.append(rowsBody);
    const scroll = make('div', { class: 'history-scroll', tabindex: 0, role: 'region', 'aria-label': 'Бои истории' }, table);
    const choice = make('p', { class: 'history-choice', id: 'history-choice', role: 'status' });
    const restore = make('button', { type: 'button', id: 'history-restore', text: 'Восстановить', disabled: true });
    const report = make('pre', { class: 'history-report', id: 'history-report', tabindex: 0, 'aria-label': 'Отчет выбранного боя', hidden: true });
    const differences = make('div', { id: 'history-differences', hidden: true });

    function row(entry: HistoryRow, index: number): HTMLTableRowElement {
        const box = make('input', {
            type: 'checkbox', class: 'history-pick', 'aria-label': `Выбрать бой ${index + 1}`, checked: chosen.includes(index),
        });
        box.addEventListener('change', () => {
            chosen = box.checked ? [...chosen, index].sort((a, b) => a - b) : chosen.filter(other => other !== index);
            showChoice();
        });
        const cells = [String(index + 1), shownTime(entry.time), String(entry.wave), entry.attacker.armyValueText,
            entry.defender.armyValueText, entry.outcomeText, entry.attacker.lossText, entry.defender.lossText];
        return make('tr', { class: chosen.includes(index) ? 'chosen' : undefined },
            make('td', {}, make('label', { class: 'history-pick-place' }, box)),
            ...cells.map(text => make('td', { text })));
    }

    function showChoice() {
        const entries = historyRows();
        for (const [index, line] of [...rowsBody.rows].entries()) line.classList.toggle('chosen', chosen.includes(index));
        restore.disabled = chosen.length !== 1;
        report.hidden = chosen.length !== 1;
        differences.hidden = chosen.length !== 2;
        if (entries.length === 0) {
            choice.textContent = 'Боев еще не было: каждый «Расчет боя» попадает сюда.';
        } else if (chosen.length === 0) {
            choice.textContent = 'Выберите бой, чтобы увидеть его отчет, или два, чтобы сравнить их.';
        } else if (chosen.length === 1) {
            choice.textContent = `Отчет боя ${chosen[0]! + 1}. «Восстановить» вернет этот бой на страницу.`;
            report.textContent = entries[chosen[0]!]!.report;
        } else if (chosen.length === 2) {
            const [first, second] = chosen as [number, number];
            const compared = page.core.compareBattleFiles(entries[first]!.battle, entries[second]!.battle);
            if (compared.error !== undefined) {
                choice.textContent = compared.error;
                differences.hidden = true;
                return;
            }
            const lists = JSON.parse(compared.json) as { inputs: Difference[]; results: Difference[] };
            choice.textContent = `Бои ${first + 1} и ${second + 1}: что в них различается.`;
            differences.replaceChildren(differenceTable('Входные данные', lists.inputs, first, second),
                differenceTable('Результаты', lists.results, first, second));
        } else {
            choice.textContent = 'Сравнить можно два боя: выберите не больше двух.';
        }
    }

    function show() {
        const entries = historyRows();
        rowsBody.replaceChildren(...entries.map(row));
        table.hidden = entries.length === 0;
        showChoice();
    }
    restore.addEventListener('click', () => {
        const entry = historyRows()[chosen[0] ?? -1];
        if (entry !== undefined && chosen.length === 1 && page.restore(entry)) {
            choice.textContent = `Бой ${chosen[0]! + 1} восстановлен.`;
        }
    });
    // A battle added moves the rows once there are a hundred, and a file's history replaces
    // them: the choice starts again.
    subscribeFoughtBattles(() => {
        chosen = [];
        show();
    });
    show();

    const view = make('details', { class: 'history', id: 'history' },
        make('summary', { text: 'История боев' }),
        make('p', { class: 'history-note', text: 'Последние 100 боев этой страницы; они хранятся в этом браузере, а «сохранить бой…» записывает их в файл битвы.' }),
        scroll, choice, make('div', { class: 'buttons' }, restore), report, differences);
    after.after(view);
}
