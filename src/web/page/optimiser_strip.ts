// A side's optimiser strip: "оптимизировать" with its options ("мин $ потерь", "мин жалование
// войск", "шаг:", "минимум ") and the run's progress. The search runs in a worker so the page
// stays responsive; pressed again ("отмена") the button cancels and the entered counts stay.
// While it runs the battle it started on is locked: nothing else may change it, and the other
// side's optimiser is refused, so the result always lands on its own battle. At the end the
// optimised counts are put into the battle and the battle is fought; "<" then switches between
// them and the counts the search started from, until "0" or a typed count forgets those.
// "глубокий поиск" checked, the run is a deep search spread over several workers, from as many
// starts as "стартов:" beside it says.
import { behaveAsNumberField, digitsOnly, make } from './dom';
import { runDeepSearch, type SearchHandlers, type SearchRun } from './deep_search_run';
import { createDeepStartsField } from './deep_starts_field';
import type { FormContext } from './form_context';
import type { OptimiserJob, OptimiserMessage } from './optimiser_worker';
import { changeRefusal, currentBattle, groupSteps, lockBattle, subscribeBattle, unlockBattle } from './battle_state';
import { byFinger } from './right_click';
import type { OptimiserOptions, SideName } from './torvik_core';

const kSideOf: Record<SideName, string> = { attacker: 'атакующего', defender: 'защитника' };
// The changes of the battle on show that keep the counts "<" offers while they leave the side's
// counts as they are: the form's own and the magic editors'.
const kSourcesKeepingStartCounts = new Set(['form', 'magic']);

let running: { run: SearchRun; button: HTMLButtonElement; side: SideName; ended(): void } | null = null;

const kWorkerFailure = 'Не удалось запустить оптимизатор: его файлы не загрузились (нет связи с сайтом ' +
    'или страница открыта как файл). Обновите страницу, когда связь будет.';

function stopOptimiser() {
    if (running === null) return;
    running.run.stop();
    running.button.textContent = 'оптимизировать';
    running.ended();
    running = null;
    unlockBattle();
}

// The classic search, in one worker.
function runClassicSearch(battle: string, options: OptimiserOptions, handlers: SearchHandlers): SearchRun {
    const worker = new Worker('optimiser-worker.js');
    let over = false;
    const failed = () => {
        if (over) return;
        over = true;
        worker.terminate();
        handlers.failed();
    };
    worker.onerror = failed;
    worker.onmessage = ({ data }: MessageEvent<OptimiserMessage>) => {
        // A message already on its way when the run was cancelled is dropped.
        if (over) return;
        if ('failure' in data) {
            failed();
        } else if ('progress' in data) {
            handlers.progress(data.progress);
        } else if ('result' in data) {
            over = true;
            worker.terminate();
            handlers.done(data.result);
        }
    };
    const job: OptimiserJob = { battle, options };
    worker.postMessage(job);
    return { stop: () => { over = true; worker.terminate(); } };
}

const busyMessage = (side: SideName) =>
    `Идёт оптимизация ${kSideOf[side]}: до её конца бой не меняется. Чтобы прервать её, нажмите «отмена».`;

export interface OptimiserPage {
    showError(message: string): void;
}

export function createOptimiserStrip(side: SideName, context: FormContext, page: OptimiserPage): HTMLElement {
    const id = (name: string) => `${side}-${name}`;
    const button = make('button', { type: 'button', id: `optimise-${side}`, text: 'оптимизировать' });
    const losses = make('input', { type: 'checkbox', id: id('minimise-losses'), checked: true });
    const upkeep = make('input', { type: 'checkbox', id: id('minimise-upkeep'), checked: true });
    const deep = make('input', { type: 'checkbox', id: id('deep-search') });
    const starts = createDeepStartsField(id('deep-starts'), deep, context);
    const step = make('select', { id: id('step') },
        ...context.catalogue.optimiserSteps.map(value => make('option', { value, text: value })));
    step.value = String(context.catalogue.optimiserStartStep);
    const minimum = make('input', { id: id('minimum'), inputmode: 'numeric', maxlength: 7, class: 'short', value: '0' });
    minimum.addEventListener('input', () => digitsOnly(minimum, 7));
    behaveAsNumberField(minimum, () => String(digitsOnly(minimum, 7)));

    const restore = make('button', {
        type: 'button', id: id('restore'), text: '<', disabled: true, 'aria-label': 'исходные или найденные числа',
    });
    const forget = make('button', { type: 'button', id: id('forget'), text: '0', disabled: true, 'aria-label': 'забыть исходные числа' });
    let offered: { start: number[]; optimised: number[] } | null = null;
    const forgetStartCounts = () => {
        offered = null;
        restore.disabled = forget.disabled = true;
        restore.textContent = '<';
    };
    // Set while the strip itself puts counts on show (its "<" and its result).
    let showingOwnCounts = false;
    const showCounts = (counts: number[]) => {
        showingOwnCounts = true;
        try {
            context.set(file => { file[side].counts = counts; }, { name: context.catalogue.steps.count });
        } finally {
            showingOwnCounts = false;
        }
    };
    restore.addEventListener('click', () => {
        if (offered === null) return;
        // While a run holds the battle the counts stay, and so does what the caption says of them.
        const refusal = changeRefusal('form');
        if (refusal !== '') {
            page.showError(refusal);
            return;
        }
        const showingOptimised = restore.textContent === '<';
        restore.textContent = showingOptimised ? '>' : '<';
        showCounts(showingOptimised ? offered.start : offered.optimised);
    });
    forget.addEventListener('click', forgetStartCounts);
    // Typing a count, or emptying a slot (a right click or its "×"), forgets the start counts;
    // refused while a run holds the battle, it changes no count and forgets nothing.
    const forgetForCounts = () => { if (changeRefusal('form') === '') forgetStartCounts(); };
    const army = document.getElementById(`army-${side}`);
    army?.addEventListener('input', event => {
        if ((event.target as HTMLElement).classList.contains('count')) forgetForCounts();
    });
    army?.addEventListener('contextmenu', event => {
        if ((event.target as HTMLElement).classList.contains('unit-picture') && !byFinger(event)) forgetForCounts();
    });
    army?.addEventListener('click', event => {
        if ((event.target as HTMLElement).classList.contains('empty-slot')) forgetForCounts();
    });
    // Another battle on show (a file, a link, a wave, a step undone, a battle put back), or other
    // counts put on show by the form ("обнулить", a cell of "Что если"), is no battle those
    // counts belong to: a run on it must search its own counts.
    let countsOnShow = '';
    subscribeBattle((battle, source) => {
        const counts = JSON.stringify(battle[side]?.counts ?? null);
        const countsChanged = counts !== countsOnShow;
        countsOnShow = counts;
        if (showingOwnCounts || source === 'refused') return;
        if (countsChanged || !kSourcesKeepingStartCounts.has(source)) forgetStartCounts();
    });

    // The choices are read when a run starts: while it goes on they are out of reach, as in the
    // window, rather than seeming to change a run they do not change.
    const showRunning = (on: boolean) => {
        for (const choice of [losses, upkeep, deep, step, minimum]) choice.disabled = on;
        starts.showRunning(on);
    };

    // The run's progress, in the strip that started it, under its button; it ends with how the
    // run ended.
    const progress = make('output', { class: 'optimiser-progress', id: id('progress') });

    button.addEventListener('click', () => {
        if (running !== null && running.button !== button) {
            page.showError(busyMessage(running.side));
            return;
        }
        if (running !== null) {
            stopOptimiser();
            progress.textContent = 'отменено: численность осталась как была';
            return;
        }
        // A new search starts from the counts the last one started from; they are put on show
        // with its result, so a cancelled run leaves the counts and the steps as they were.
        const started = currentBattle();
        if (offered !== null && restore.textContent === '<') started[side] = { ...started[side], counts: offered.start };
        const battle = JSON.stringify(started, null, 2);
        const refusal = context.core.validate(battle).error;
        if (refusal !== undefined) {
            page.showError(refusal);
            return;
        }
        page.showError('');
        const options: OptimiserOptions = {
            side, step: Number(step.value), minimum: digitsOnly(minimum, 7),
            minimiseLosses: losses.checked, minimiseUpkeep: upkeep.checked,
        };
        // Whether this run is still the one going on (not cancelled, nor followed by another).
        const current = () => running?.button === button;
        const handlers: SearchHandlers = {
            progress: text => { if (current()) progress.textContent = text; },
            failed: () => {
                if (!current()) return;
                stopOptimiser();
                progress.textContent = 'не удалось: оптимизатор не запустился';
                page.showError(kWorkerFailure);
            },
            done: output => {
                if (!current()) return;
                stopOptimiser();
                if (output.error !== undefined) {
                    progress.textContent = 'не удалось';
                    page.showError(output.error);
                    return;
                }
                // The result and its battle are one step, as in the window.
                groupSteps({ name: context.catalogue.steps.optimise }, () => {
                    showCounts(output.counts);
                    context.fight();
                });
                if (output.offerStartCounts) {
                    offered = { start: output.startCounts, optimised: output.counts };
                    restore.disabled = forget.disabled = false;
                    restore.textContent = '<';
                }
                progress.textContent = `готово: боёв ${output.battles}` +
                    (output.deepWinner >= 0 ? `, лучшая армия найдена из старта ${output.deepWinner + 1}` : '');
            },
        };
        let run: SearchRun;
        try {
            run = deep.checked ? runDeepSearch(context.core, battle, { ...options, deepStarts: starts.starts() }, handlers)
                               : runClassicSearch(battle, options, handlers);
        } catch {
            page.showError(kWorkerFailure);
            return;
        }
        showRunning(true);
        running = { run, button, side, ended: () => showRunning(false) };
        lockBattle(`optimiser-${side}`, busyMessage(side));
        button.textContent = 'отмена';
        progress.textContent = 'поиск начат';
    });

    return make('div', { class: 'optimiser', id: id('optimiser') },
        make('span', { class: 'choices' }, button, restore, forget),
        progress,
        make('label', { class: 'check' }, losses, 'мин $ потерь'),
        make('label', { class: 'check' }, upkeep, 'мин жалование войск'),
        make('span', { class: 'deep-search' },
             make('label', { class: 'check', title: 'столько поисков от разных начальных армий, сколько стартов, ' +
                                                    'в нескольких потоках: дольше, но не хуже' },
                  deep, 'глубокий поиск'),
             starts.element),
        starts.message,
        make('label', {}, 'шаг: ', step),
        make('label', {}, 'минимум ', minimum),
        make('span', { class: 'explain' },
             'Подбирает численность не выше введенной, при которой противник теряет больше всего $; ' +
             '«мин $ потерь»: при равных — меньше своих потерь. «<» — исходные числа и обратно, «0» — забыть их.'));
}
