// The page: a battle file's text, "Расчет боя", the report, and share links. It gathers
// input, calls the core and shows what it returns; every rule lives in the core.
import { readFragment, shareFragment } from './share_link';
import type { TorvikCore } from './torvik_core';

const element = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;
const battleText = element<HTMLTextAreaElement>('battle');
const report = element<HTMLPreElement>('report');
const error = element<HTMLDivElement>('error');

function showError(message: string) {
    error.textContent = message;
    error.hidden = message === '';
}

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

async function openLink(core: TorvikCore) {
    const contents = await readFragment(location.hash);
    if (contents === null) return;
    if ('error' in contents) {
        showError(contents.error);
        return;
    }
    battleText.value = contents.battle;
    fight(core);
}

async function start() {
    const core = await createTorvikCore();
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
    window.addEventListener('hashchange', () => void openLink(core));
    await openLink(core);
    performance.mark('torvik-ready');
    document.body.dataset.ready = 'true';
}

void start();
