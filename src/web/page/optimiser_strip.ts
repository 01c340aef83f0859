// A side's optimiser strip: "оптимизировать" with its options ("мин $ потерь", "мин жалование
// войск", "шаг:", "минимум "). The search runs in a worker so the page stays responsive;
// pressed again ("отмена") the button cancels and the entered counts stay. At the end the
// optimised counts are put into the battle and the battle is fought.
import { digitsOnly, make } from './dom';
import type { FormContext } from './form_context';
import type { OptimiserJob, OptimiserMessage } from './optimiser_worker';
import { currentBattleText } from './battle_state';
import type { SideName } from './torvik_core';

let running: { worker: Worker; button: HTMLButtonElement } | null = null;

function stopOptimiser() {
    if (running === null) return;
    running.worker.terminate();
    running.button.textContent = 'оптимизировать';
    running = null;
}

export interface OptimiserPage {
    progress: HTMLElement;
    showError(message: string): void;
}

export function createOptimiserStrip(side: SideName, context: FormContext, page: OptimiserPage): HTMLElement {
    const id = (name: string) => `${side}-${name}`;
    const button = make('button', { type: 'button', id: `optimise-${side}`, text: 'оптимизировать' });
    const losses = make('input', { type: 'checkbox', id: id('minimise-losses'), checked: true });
    const upkeep = make('input', { type: 'checkbox', id: id('minimise-upkeep'), checked: true });
    const step = make('select', { id: id('step') },
        ...context.catalogue.optimiserSteps.map(value => make('option', { value, text: value })));
    step.value = String(context.catalogue.optimiserStartStep);
    const minimum = make('input', { id: id('minimum'), inputmode: 'numeric', maxlength: 7, class: 'short', value: '0' });
    minimum.addEventListener('input', () => digitsOnly(minimum, 7));
    minimum.addEventListener('blur', () => { if (minimum.value === '') minimum.value = '0'; });

    button.addEventListener('click', () => {
        const cancelling = running?.button === button;
        stopOptimiser();
        if (cancelling) {
            page.progress.textContent = '';
            return;
        }
        const battle = currentBattleText();
        const refusal = context.core.validate(battle).error;
        if (refusal !== undefined) {
            page.showError(refusal);
            return;
        }
        page.showError('');
        const worker = new Worker('optimiser-worker.js');
        running = { worker, button };
        button.textContent = 'отмена';
        worker.onmessage = ({ data }: MessageEvent<OptimiserMessage>) => {
            // A message already on its way when the run was cancelled is dropped.
            if (running?.worker !== worker) return;
            if ('progress' in data) {
                page.progress.textContent = data.progress;
                return;
            }
            stopOptimiser();
            if (data.result.error !== undefined) {
                page.showError(data.result.error);
                return;
            }
            context.set(file => { file[side].counts = data.result.counts; });
            page.progress.textContent = `боёв ${data.result.battles}`;
            context.fight();
        };
        const job: OptimiserJob = {
            battle,
            options: {
                side, step: Number(step.value), minimum: digitsOnly(minimum, 7),
                minimiseLosses: losses.checked, minimiseUpkeep: upkeep.checked,
            },
        };
        worker.postMessage(job);
    });

    return make('div', { class: 'optimiser', id: id('optimiser') }, button,
        make('label', { class: 'check' }, losses, 'мин $ потерь'),
        make('label', { class: 'check' }, upkeep, 'мин жалование войск'),
        make('label', {}, 'шаг: ', step),
        make('label', {}, 'минимум ', minimum));
}
