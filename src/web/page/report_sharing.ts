// Under the report: the report copied as text, Markdown, BBCode or HTML, or the battle as one
// line for a chat, and saved as a file in the chosen format, as the window's report menu does.
// The bytes are the core's, those `torvik-battle battle --format` prints. The buttons work only
// while the report on show is the current battle's own report, so what is shared is what the
// player reads.
import { currentBattleText } from './battle_state';
import { make, showError } from './dom';
import { button, download } from './file_transfer';
import type { ReportFormatName } from './results_core';
import type { TorvikCore } from './torvik_core';

const kCopies: [string, ReportFormatName][] = [
    ['Копировать как текст', 'text'],
    ['Копировать как Markdown', 'markdown'],
    ['Копировать как BBCode', 'bbcode'],
    ['Копировать как HTML', 'html'],
    ['Копировать как строку', 'line'],
];
// The file a saved report becomes, by format: the extensions the window reads the format from.
const kFiles: Record<string, [string, string, string]> = {
    text: ['текст', 'отчет.txt', 'text/plain'],
    markdown: ['Markdown', 'отчет.md', 'text/markdown'],
    bbcode: ['BBCode', 'отчет.bbcode', 'text/plain'],
    html: ['HTML', 'отчет.html', 'text/html'],
};

// The strip of buttons for `report`; it follows what the report shows by itself.
export function createReportSharing(core: TorvikCore, report: HTMLElement): HTMLElement {
    let shared: string | null = null; // the battle file whose report is on show
    const exported = (format: ReportFormatName): string | null => {
        const output = core.exportBattle(shared ?? '', format);
        if (output.error !== undefined) {
            showError(output.error);
            return null;
        }
        return output.text;
    };
    const copies = kCopies.map(([caption, format]) => button(caption, () => {
        const text = exported(format);
        // A chat line goes without the line end the CLI prints after it.
        if (text !== null) void navigator.clipboard?.writeText(format === 'line' ? text.trimEnd() : text);
    }));
    const choice = make('select', { 'aria-label': 'Формат отчета' }) as HTMLSelectElement;
    choice.append(...Object.entries(kFiles).map(([format, [name]]) => make('option', { value: format, text: name })));
    const save = button('Сохранить отчет…', () => {
        const text = exported(choice.value as ReportFormatName);
        const [, name, type] = kFiles[choice.value];
        if (text !== null) download(name, new TextEncoder().encode(text), `${type};charset=utf-8`);
    });
    const controls = [...copies, choice, save];
    const strip = make('div', { class: 'buttons', id: 'report-sharing' });
    // The format stays beside the button that saves in it.
    strip.append(...copies, make('span', { class: 'choices' }, choice, save));

    const follow = () => {
        const battle = currentBattleText();
        const shown = report.textContent ?? '';
        const own = core.exportBattle(battle, 'text');
        shared = shown !== '' && own.error === undefined && own.text === shown ? battle : null;
        for (const control of controls) control.disabled = shared === null;
    };
    new MutationObserver(follow).observe(report, { childList: true, characterData: true, subtree: true });
    follow();
    return strip;
}
