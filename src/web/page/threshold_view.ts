// "Что нужно для победы" for each side: the window's table (each slot and the whole army, with
// what it costs and the enemy's losses) for the battle on show, from the core's search
// (victoryThreshold). A tap on an answer puts it into the battle and fights it, one undo step.
// A change of the battle takes the table away: it no longer tells that battle.
import { changeRefusal, currentBattleText, groupSteps, subscribeBattle } from './battle_state';
import { make, showError } from './dom';
import { button } from './file_transfer';
import type { FormContext } from './form_context';
import type { ThresholdRow, ThresholdTable } from './results_core';
import type { SideName } from './torvik_core';

const kColumns = ['Юниты', 'Сейчас', 'Нужно', 'Стоимость', 'Потери врага'];

export function createThresholdView(context: FormContext): HTMLElement {
    const { core, catalogue } = context;
    const place = make('div', { class: 'threshold-place', id: 'threshold-place' });
    const status = make('p', { class: 'threshold-time', id: 'threshold-time', role: 'status' });
    let shownFor = ''; // the battle file the table tells

    // The answer put into the battle and fought: one step, named as a typed count is.
    function apply(side: SideName, row: ThresholdRow) {
        const needed = row.needed!;
        const refusal = changeRefusal('form');
        if (refusal !== '') {
            showError(refusal);
            return;
        }
        groupSteps({ name: catalogue.steps.count }, () => {
            context.set(battle => {
                const counts: number[] = battle[side].counts;
                battle[side].counts = row.slot === 0 ? core.armyAtPercent(counts, needed)
                    : counts.map((count, index) => (index === row.slot - 1 ? needed : count));
            }, { name: catalogue.steps.count });
            context.fight();
        });
        status.textContent = `Применено: ${row.units} — ${row.neededText}.`;
    }

    function cell(side: SideName, row: ThresholdRow): HTMLTableCellElement {
        if (row.needed === null) return make('td', { text: row.neededText });
        const take = button(row.neededText, () => apply(side, row));
        take.className = 'threshold-answer';
        take.setAttribute('aria-label', `Применить: ${row.units} — ${row.neededText}, и рассчитать бой`);
        take.dataset.slot = String(row.slot);
        return make('td', {}, take);
    }

    function table(side: SideName, answer: ThresholdTable): HTMLElement {
        const head = make('tr', {}, ...kColumns.map(name => make('th', { scope: 'col', text: name })));
        const rows = answer.rows.map(row => make('tr', { 'data-slot': row.slot },
            make('th', { scope: 'row', text: row.units }), make('td', { text: row.count }), cell(side, row),
            make('td', { text: row.costText }), make('td', { text: row.enemyLossText })));
        return make('div', { class: 'threshold-answer-block', 'data-side': side },
            make('h3', { text: answer.title }),
            make('p', { text: answer.winsNowText }),
            // Scrolled sideways on a narrow screen, by finger or by keys.
            make('div', { class: 'threshold-scroll', tabindex: 0, role: 'region', 'aria-label': answer.title },
                make('table', { class: 'threshold-table', id: `threshold-${side}` },
                    make('thead', {}, head), make('tbody', {}, ...rows))),
            make('p', { class: 'threshold-note', text: answer.note }));
    }

    function find(side: SideName) {
        const battle = currentBattleText();
        const started = performance.now();
        const output = core.victoryThreshold(battle, side);
        const took = performance.now() - started;
        if (output.error !== undefined || output.table === undefined) {
            showError(output.error ?? '');
            return;
        }
        showError('');
        shownFor = battle;
        place.replaceChildren(table(side, output.table));
        place.dataset.milliseconds = took.toFixed(1);
        status.textContent = `Рассчитано за ${took < 10 ? took.toFixed(1).replace('.', ',') : Math.round(took)} мс.`;
    }

    subscribeBattle(() => {
        if (shownFor === '' || currentBattleText() === shownFor) return;
        shownFor = '';
        place.replaceChildren();
        status.textContent = '';
    });

    const buttons = (['attacker', 'defender'] as SideName[]).map(side => {
        const ask = button(`Что нужно для победы: ${side === 'attacker' ? 'атакующий' : 'защитник'}`, () => find(side));
        ask.id = `threshold-find-${side}`;
        return ask;
    });
    return make('section', { class: 'threshold', id: 'threshold', 'aria-labelledby': 'threshold-title' },
        make('h2', { id: 'threshold-title', text: 'Что нужно для победы' }),
        make('div', { class: 'buttons' }, ...buttons), status, place);
}
