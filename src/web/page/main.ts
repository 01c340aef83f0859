// The page: a battle file's text, "Расчет боя", the report, and share links. It gathers
// input, calls the core and shows what it returns; every rule lives in the core.
import { readFragment, shareFragment } from './share_link';
import type { OptimiserJob, OptimiserMessage } from './optimiser_worker';
import type { TorvikCore } from './torvik_core';
import { mountFiles } from './files';
import { mountMagicForm } from './magic_form';
import { showError } from './side_core';
import type { SideCore } from './side_core';
import { textareaState } from './textarea_state';

const element = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;
const battleText = element<HTMLTextAreaElement>('battle');
const report = element<HTMLPreElement>('report');
const progress = element<HTMLDivElement>('optimiser-progress');

function fight(core: TorvikCore) {
    const output = core.fight(battleText.value);
    if (output.error !== undefined) {
        report.textContent = '';
        showError(output.error);
        return;
    }
    showError('');
    report.textContent = output.report;
}

type Side = 'attacker' | 'defender';
let running: { worker: Worker; button: HTMLButtonElement } | null = null;

function stopOptimiser() {
    if (running === null) return;
    running.worker.terminate();
    running.button.textContent = 'оптимизировать';
    running = null;
}

// "оптимизировать" searches the side's counts in a worker; pressed again ("отмена") it cancels
// and the entered counts stay. At the end the optimised counts are put into the battle and
// the battle is fought.
function optimiseClicked(core: TorvikCore, side: Side, button: HTMLButtonElement) {
    const cancelling = running?.button === button;
    stopOptimiser();
    if (cancelling) {
        progress.textContent = '';
        return;
    }
    const battle = battleText.value;
    const refusal = core.validate(battle).error;
    if (refusal !== undefined) {
        showError(refusal);
        return;
    }
    showError('');
    const worker = new Worker('optimiser-worker.js');
    running = { worker, button };
    button.textContent = 'отмена';
    worker.onmessage = ({ data }: MessageEvent<OptimiserMessage>) => {
        // A message already on its way when the run was cancelled is dropped.
        if (running?.worker !== worker) return;
        if ('progress' in data) {
            progress.textContent = data.progress;
            return;
        }
        stopOptimiser();
        if (data.result.error !== undefined) {
            showError(data.result.error);
            return;
        }
        const file = JSON.parse(battle);
        file[side] = { ...file[side], counts: data.result.counts };
        battleText.value = JSON.stringify(file, null, 2);
        battleText.dispatchEvent(new Event('input'));
        progress.textContent = `боёв ${data.result.battles}`;
        fight(core);
    };
    const job: OptimiserJob = { battle, options: { side, step: 100 } };
    worker.postMessage(job);
}

async function openLink(core: TorvikCore) {
    const contents = await readFragment(location.hash);
    if (contents === null) return;
    if ('error' in contents) {
        showError(contents.error);
        return;
    }
    battleText.value = contents.battle;
    battleText.dispatchEvent(new Event('input'));
    fight(core);
}

// The magic lists and the file buttons follow the battle in the textarea.
function mountSideModules(core: SideCore) {
    const state = textareaState(battleText);
    mountFiles(element('files'), state, core);
    mountMagicForm(element('magic-attacker'), 'attacker', state, core);
    mountMagicForm(element('magic-defender'), 'defender', state, core);
}

async function start() {
    const core = await createTorvikCore();
    mountSideModules(core);
    element<HTMLButtonElement>('fight').addEventListener('click', () => fight(core));
    document.addEventListener('keydown', event => {
        if (event.key === 'F9' || (event.key === 'Enter' && event.ctrlKey)) {
            event.preventDefault();
            fight(core);
        }
    });
    element<HTMLButtonElement>('copy-link').addEventListener('click', async () => {
        const url = new URL(location.href);
        url.hash = await shareFragment(battleText.value);
        history.replaceState(null, '', url);
        await navigator.clipboard?.writeText(url.href).catch(() => undefined);
    });
    for (const side of ['attacker', 'defender'] as const) {
        const button = element<HTMLButtonElement>(`optimise-${side}`);
        button.addEventListener('click', () => optimiseClicked(core, side, button));
    }
    window.addEventListener('hashchange', () => void openLink(core));
    await openLink(core);
    performance.mark('torvik-ready');
    document.body.dataset.ready = 'true';
}

void start();
