// The page: the battle form, "Расчет боя" and the report, waves, share links and the raw battle
// file. It gathers input, calls the core and shows what it returns; every rule lives in the
// core. The battle itself is kept in battle_state, which the other page modules (magic lists,
// files) read and change as well.
import { createArmyForm } from './army_form';
import {
    changeRefusal, currentBattle, currentBattleFileText, currentBattleText, groupSteps, recordStep, replaceBattle, startSteps,
    stateAccess, subscribeBattle, subscribeRefusals,
} from './battle_state';
import { mountUndoButtons } from './undo_buttons';
import { mountLibraryView } from './library_view';
import { addFoughtBattle, loadFoughtBattles, takeFileHistory } from './fought_battles';
import { mountHistoryView } from './history_view';
import { createBuildingsForm } from './buildings_form';
import { mountCommandBar, showLoadFailure, showOutcome, showReady } from './command_bar';
import { make, showError } from './dom';
import { mountFiles } from './files';
import { sides, type FormContext } from './form_context';
import { mountMagicForm } from './magic_form';
import { createOptimiserStrip } from './optimiser_strip';
import { createSettingsForm } from './settings_form';
import { readFragment } from './share_link';
import { mountCopyLink } from './copy_link';
import { createReportView } from './report_view';
import { mountBattleKeeping } from './battle_keeping';
import { keepSiteOffline } from './offline';
import { createReportSharing } from './report_sharing';
import { createBattleChart } from './battle_chart_view';
import { createThresholdView } from './threshold_view';
import { createWhatIfView } from './whatif_view';
import type { FormView, TorvikCore, WaveButtons, Waves } from './torvik_core';

const element = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;
const battleText = element<HTMLTextAreaElement>('battle');
const report = createReportView(element<HTMLPreElement>('report'));
// Changes that bring their own report, or change nothing, leave the report as it is.
const kKeepReport = new Set(['waves', 'refused', 'start', 'kept', 'undo']);
const terrain = element<HTMLSelectElement>('terrain');

// The battle the page opens with.
const kStartBattle = {
    attacker: { counts: [0, 500, 0, 0, 0, 0, 0, 0] },
    defender: { counts: [0, 400, 0, 0, 0, 0, 0, 0] },
};

// Hints write numbers with the decimal separator of the player's language, as the window does.
const decimalSeparator = new Intl.NumberFormat().formatToParts(1.5).find(part => part.type === 'decimal')?.value ?? '.';

function startPage(core: TorvikCore) {
    const catalogue = core.catalogue();
    const waves: Waves = new core.Waves();
    // The level both armies go back to when they leave exact mode; the core says which.
    let lastAttackLevel = 2;
    let shownView: FormView | null = null;
    let rawTextShown = '';

    const context: FormContext = {
        core,
        catalogue,
        view: () => shownView!,
        set(change, step) {
            const battle = structuredClone(shownView!.battle);
            change(battle);
            replaceBattle(battle, 'form', step);
        },
        command(name, argumentsOf = {}) {
            const output = core.formCommand(currentBattleText(), JSON.stringify({ ...argumentsOf, command: name, lastAttackLevel }));
            if (output.error !== undefined) {
                showError(output.error);
                return;
            }
            if (replaceBattle(output.battle, 'form', { name: output.step })) lastAttackLevel = output.lastAttackLevel;
        },
        fight: fightShown,
    };

    // A battle file's text from a link or the raw field: the core reads it first, so a refused
    // one shows the reader's message and the battle on show stays.
    function takeText(text: string, source: string): boolean {
        const refusal = core.validate(text).error;
        if (refusal !== undefined) {
            showError(refusal);
            return false;
        }
        // A history the text keeps goes to the page's history, as a file's does.
        const { history: _kept, ...battle } = JSON.parse(text);
        if (!replaceBattle(battle, source, { name: catalogue.steps.loadBattle })) return false;
        takeFileHistory(text);
        return true;
    }

    // The raw field's text; refused, it stays in the field to be mended.
    function takeRawText(): boolean {
        const typed = battleText.value;
        if (takeText(typed, 'raw-json')) {
            rawTextShown = typed;
            rawEditNote.hidden = true;
            return true;
        }
        battleText.value = typed;
        return false;
    }

    // The raw field shows the battle as a saved file reads; a raw edit not yet applied stays
    // in it while the form changes, until it is applied or given up.
    const rawEditNote = element<HTMLDivElement>('raw-edit');
    const rawEdited = () => battleText.value !== rawTextShown;
    function showRawFile() {
        const text = currentBattleFileText();
        if (!rawEdited()) battleText.value = text;
        rawTextShown = text;
        rawEditNote.hidden = !rawEdited();
    }
    battleText.addEventListener('input', () => { rawEditNote.hidden = !rawEdited(); });
    element('raw-apply').addEventListener('click', () => battleText.dispatchEvent(new Event('change')));
    element('raw-discard').addEventListener('click', () => {
        battleText.value = rawTextShown;
        rawEditNote.hidden = true;
    });

    function showWaves(buttons: WaveButtons) {
        element<HTMLButtonElement>('wave-previous').disabled = !buttons.previous;
        element<HTMLButtonElement>('wave-next').disabled = !buttons.next;
        element<HTMLButtonElement>('wave-reset').textContent = String(buttons.number);
    }

    // "Расчет боя": a raw edit waiting in its field is taken in first, and fought.
    function fight() {
        if (battleText.value !== rawTextShown && !takeRawText()) {
            report.show('');
            showOutcome('');
            return;
        }
        fightShown();
    }

    // The fight the page starts itself after a battle opened or optimised: it fights that
    // battle, and a raw edit made before stays waiting in its field.
    function fightShown() {
        const output = waves.fight(currentBattleText());
        if (output.error !== undefined) {
            report.show('');
            showOutcome('');
            showError(output.error);
            return;
        }
        showError('');
        report.show(output.report);
        showOutcome(output.summary);
        showWaves(output.waves);
        addFoughtBattle(currentBattleText(), output.waves.number);
        recordStep({ name: catalogue.steps.fight });
    }

    // The waves change with the battle: not while the optimiser holds it.
    function wavesRefused(): boolean {
        const refusal = changeRefusal('waves');
        if (refusal !== '') showError(refusal);
        return refusal !== '';
    }

    function moveWave(forward: boolean) {
        if (wavesRefused()) return;
        const text = currentBattleText();
        const output = forward ? waves.next(text, lastAttackLevel) : waves.previous(text, lastAttackLevel);
        if (output.error !== undefined) {
            showError(output.error);
            return;
        }
        const wave = output;
        // The wave's battle and its report are one step.
        groupSteps({ name: forward ? catalogue.steps.nextWave : catalogue.steps.previousWave }, () => {
            replaceBattle(wave.battle, 'waves');
            report.show(wave.report);
        });
        addFoughtBattle(JSON.stringify(wave.battle), output.waves.number);
        showOutcome('');
        showWaves(output.waves);
    }

    loadFoughtBattles(core);
    const armies = sides.map(side => {
        const form = createArmyForm(side, context);
        const magic = element(`magic-${side}`);
        magic.before(form.element);
        magic.after(createOptimiserStrip(side, context, { showError }));
        mountMagicForm(magic, side, stateAccess('magic'), core, catalogue.steps);
        return form;
    });
    // A battle file opened is fought at once, as a link opened is.
    mountFiles(element('file-buttons'), stateAccess('files'), core, catalogue.steps, fightShown);
    const reportElement = element<HTMLPreElement>('report');
    const sharing = createReportSharing(core, reportElement);
    reportElement.after(sharing);
    sharing.after(createBattleChart(core, catalogue.classes, reportElement), createThresholdView(context),
                  createWhatIfView(context));
    const buildings = createBuildingsForm(context);
    element('magic-defender').before(buildings.element);
    const settings = createSettingsForm(context);
    element('settings-place').replaceWith(settings.element);
    terrain.append(...catalogue.terrains.map((name, index) => make('option', { value: index, text: name })));
    terrain.addEventListener('change', () => context.set(battle => { battle.terrain = Number(terrain.value); },
                                                          { name: catalogue.steps.terrain }));

    const keeping = mountBattleKeeping(element('keeping'),
                                       battle => takeText(JSON.stringify(battle), 'kept'));
    subscribeRefusals(showError);
    subscribeBattle((battle, source) => {
        if (source !== 'refused') keeping.keep(battle, source);
        const view = core.view(currentBattleText(), decimalSeparator);
        if (view.error !== undefined) {
            showError(view.error);
            return;
        }
        showError('');
        shownView = view;
        terrain.value = String(view.battle.terrain);
        for (const form of [...armies, buildings, settings]) form.render();
        if (source !== 'raw-json') showRawFile();
        if (!kKeepReport.has(source)) {
            // The outcome on show belongs to the report, which no longer tells this battle.
            report.markOutdated();
            showOutcome('');
        }
    });

    element<HTMLButtonElement>('fight').addEventListener('click', fight);
    element<HTMLButtonElement>('wave-next').addEventListener('click', () => moveWave(true));
    element<HTMLButtonElement>('wave-previous').addEventListener('click', () => moveWave(false));
    element<HTMLButtonElement>('wave-reset').addEventListener('click', () => {
        if (wavesRefused()) return;
        showWaves(waves.reset());
        recordStep({ name: catalogue.steps.resetWaves });
    });
    battleText.addEventListener('change', () => void takeRawText());
    document.addEventListener('keydown', event => {
        const target = event.target as HTMLElement;
        const inField = target instanceof HTMLInputElement || target instanceof HTMLSelectElement;
        if (event.key === 'F9' || (event.key === 'Enter' && (event.ctrlKey || inField))) {
            event.preventDefault();
            // A value typed and confirmed with Enter is taken in before the battle.
            if (inField) target.dispatchEvent(new Event('change'));
            fight();
        }
    });
    mountCopyLink(element<HTMLButtonElement>('copy-link'), currentBattleText, keeping.linkShown);

    async function openLink() {
        const contents = await readFragment(location.hash);
        if (contents === null) return;
        if ('error' in contents) {
            showError(contents.error);
            return;
        }
        const before = currentBattle();
        // The link's battle and its fight are one step.
        groupSteps({ name: catalogue.steps.loadBattle }, () => {
            if (takeText(contents.battle, 'link')) {
                keeping.linkTaken(location.hash, before);
                fightShown();
            }
        });
    }

    // The battle kept from the last visit, else the start battle; a link not taken yet then
    // takes its own.
    const kept = keeping.keptBattle();
    if (kept === null || core.validate(JSON.stringify(kept)).error !== undefined || !replaceBattle(kept, 'kept')) {
        replaceBattle(kStartBattle, 'start');
    }
    // Undo gives back the waves' book with the battle and the report.
    startSteps(new core.UndoSteps(waves), report.shown, shown => {
        report.show(shown.report);
        if (shown.outdated) report.markOutdated();
        showOutcome('');
        showWaves(waves.buttons());
    });
    mountUndoButtons(element('fight'));
    mountLibraryView(element('keeping'), {
        core,
        battle: currentBattle,
        open(battle) {
            let opened = false;
            // A kept battle opened is fought at once, as a file opened is; both are one step.
            const step = { name: catalogue.steps.loadBattle };
            groupSteps(step, () => {
                // Read by the core first: storage is open to anything, and a refused battle
                // never enters the page.
                opened = takeText(JSON.stringify(battle), 'library');
                if (opened) fight();
            });
            return opened;
        },
    });
    mountHistoryView(element('library'), {
        core,
        restore(row) {
            let restored = false;
            // A fought battle put back is a battle loaded, as in the window: a new set of
            // waves, with its report; one step.
            groupSteps({ name: catalogue.steps.loadBattle }, () => {
                restored = takeText(row.battle, 'history');
                if (!restored) return;
                showWaves(waves.reset());
                report.show(row.report);
                showOutcome(row.summary);
            });
            return restored;
        },
    });
    const linkIsNew = keeping.linkIsNew(location.hash);
    window.addEventListener('hashchange', () => void openLink());
    return linkIsNew ? openLink() : Promise.resolve();
}

// Why the core did not load, in words a player can act on.
function coreFailure(): string {
    if (location.protocol === 'file:') {
        return 'Страница открыта как файл (file://), а браузер не дает такой странице загрузить расчет. ' +
            'Откройте ее с веб-сервера (например, python3 -m http.server в папке сайта).';
    }
    return 'Не удалось загрузить расчет (torvik-core): нет связи с сайтом. Обновите страницу, когда связь будет.';
}

async function start() {
    mountCommandBar();
    let core: TorvikCore;
    try {
        if (typeof createTorvikCore !== 'function') throw new Error('torvik-core.js');
        core = await createTorvikCore();
    } catch {
        showLoadFailure(coreFailure());
        return;
    }
    await startPage(core);
    showReady();
    // Kept for offline use once the page is ready: the site's files do not compete with the
    // page's own on a slow first visit.
    keepSiteOffline();
    performance.mark('torvik-ready');
    document.body.dataset.ready = 'true';
}

void start();
