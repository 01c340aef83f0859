// The bar at the bottom of the screen: "Расчет боя", the last battle's outcome in one line,
// the page's message, the loading state. It stays in view while the form scrolls, so what the
// player has just done always answers where they look.
import { showError } from './dom';

const element = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

// The outcome line of the battle just fought ("" hides it); "к отчету" brings the report into view.
export function showOutcome(summary: string) {
    element('outcome').textContent = summary;
    element('outcome').hidden = element('outcome-report').hidden = summary === '';
}

// Says on the page that a part of it did not load; `detail` is the reason.
export function showLoadFailure(detail: string) {
    const loading = element('loading');
    loading.textContent = detail;
    loading.className = 'failed';
    loading.hidden = false;
}

// The core is there: the commands waiting for it are enabled.
export function showReady() {
    element('loading').hidden = true;
    for (const id of ['fight', 'copy-link', 'terrain', 'wave-reset']) {
        element<HTMLButtonElement | HTMLSelectElement>(id).disabled = false;
    }
}

export function mountCommandBar() {
    // The page ends with room for the bar, however tall its message makes it, so that the
    // end of the page can scroll up above it.
    const bar = element('command-bar');
    new ResizeObserver(() => document.documentElement.style.setProperty('--command-bar-height', `${bar.offsetHeight}px`))
        .observe(bar);
    element('message-close').addEventListener('click', () => showError(''));
    element('outcome-report').addEventListener('click', () => element('report').scrollIntoView({ block: 'start' }));
}
