// The battle report (#report) and whether it still shows the battle on show: after any change
// of the battle it is marked outdated, with a line above it saying so, until the next fight.
import { make } from './dom';
import type { Shown } from './battle_state';

export interface ReportView {
    // Shows a fight's report (or a wave's stored one); empty clears and hides it.
    show(text: string): void;
    // The battle changed since the report was written.
    markOutdated(): void;
    // What is on show, for undo to bring back.
    shown(): Shown;
}

export function createReportView(report: HTMLElement): ReportView {
    const note = make('p', {
        id: 'report-outdated', class: 'report-outdated', hidden: true,
        text: 'Отчёт устарел: бой изменён после расчёта. Нажмите «Расчет боя», чтобы рассчитать его заново.',
    });
    report.before(note);
    const setOutdated = (outdated: boolean) => {
        note.hidden = !outdated;
        report.classList.toggle('outdated', outdated);
    };
    return {
        show(text) {
            report.textContent = text;
            report.hidden = text === '';
            setOutdated(false);
        },
        markOutdated() {
            if (report.textContent !== '') setOutdated(true);
        },
        shown: () => ({ report: report.textContent ?? '', outdated: !note.hidden }),
    };
}
