// The page: the battle form, "Расчет боя" and the report, waves, share links and the raw battle
// file. It gathers input, calls the core and shows what it returns; every rule lives in the
// core. The battle itself is kept in battle_state, which the other page modules (magic lists,
// files) read and change as well.
import { createArmyForm } from './army_form';
import { currentBattleText, replaceBattle, stateAccess, subscribeBattle } from './battle_state';
import { createBuildingsForm } from './buildings_form';
import { make, showError } from './dom';
import { mountFiles } from './files';
import { sides, type FormContext } from './form_context';
import { mountMagicForm } from './magic_form';
import { createOptimiserStrip } from './optimiser_strip';
import { createSettingsForm } from './settings_form';
import { createReportSharing } from './report_sharing';
import { readFragment, shareFragment } from './share_link';
import type { FormView, TorvikCore, WaveButtons, Waves } from './torvik_core';

const element = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;
const battleText = element<HTMLTextAreaElement>('battle');
const report = element<HTMLPreElement>('report');
const progress = element<HTMLDivElement>('optimiser-progress');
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
        set(change) {
            const battle = structuredClone(shownView!.battle);
            change(battle);
            replaceBattle(battle, 'form');
        },
        command(name, argumentsOf = {}) {
            const output = core.formCommand(currentBattleText(), JSON.stringify({ ...argumentsOf, command: name, lastAttackLevel }));
            if (output.error !== undefined) {
                showError(output.error);
                return;
            }
            lastAttackLevel = output.lastAttackLevel;
            replaceBattle(output.battle, 'form');
        },
        fight,
    };

    // A battle file's text from a link or the raw field: the core reads it first, so a refused
    // one shows the reader's message and the battle on show stays.
    function takeText(text: string, source: string): boolean {
        const refusal = core.validate(text).error;
        if (refusal !== undefined) {
            showError(refusal);
            return false;
        }
        replaceBattle(JSON.parse(text), source);
        return true;
    }

    function showWaves(buttons: WaveButtons) {
        element<HTMLButtonElement>('wave-previous').disabled = !buttons.previous;
        element<HTMLButtonElement>('wave-next').disabled = !buttons.next;
        element<HTMLButtonElement>('wave-reset').textContent = String(buttons.number);
    }

    function fight() {
        if (battleText.value !== rawTextShown && !takeText(battleText.value, 'raw-json')) {
            report.textContent = '';
            return;
        }
        const output = waves.fight(currentBattleText());
        if (output.error !== undefined) {
            report.textContent = '';
            showError(output.error);
            return;
        }
        showError('');
        report.textContent = output.report;
        showWaves(output.waves);
    }

    function moveWave(forward: boolean) {
        const text = currentBattleText();
        const output = forward ? waves.next(text, lastAttackLevel) : waves.previous(text, lastAttackLevel);
        if (output.error !== undefined) {
            showError(output.error);
            return;
        }
        replaceBattle(output.battle, 'waves');
        report.textContent = output.report;
        showWaves(output.waves);
    }

    const armies = sides.map(side => {
        const form = createArmyForm(side, context);
        const magic = element(`magic-${side}`);
        magic.before(form.element);
        magic.after(createOptimiserStrip(side, context, { progress, showError }));
        mountMagicForm(magic, side, stateAccess('magic'), core);
        return form;
    });
    mountFiles(element('file-buttons'), stateAccess('files'), core);
    report.after(createReportSharing(core, report));
    const buildings = createBuildingsForm(context);
    element('magic-defender').before(buildings.element);
    const settings = createSettingsForm(context);
    element('settings-place').replaceWith(settings.element);
    terrain.append(...catalogue.terrains.map((name, index) => make('option', { value: index, text: name })));
    terrain.addEventListener('change', () => context.set(battle => { battle.terrain = Number(terrain.value); }));

    subscribeBattle((_, source) => {
        const view = core.view(currentBattleText(), decimalSeparator);
        if (view.error !== undefined) {
            showError(view.error);
            return;
        }
        showError('');
        shownView = view;
        terrain.value = String(view.battle.terrain);
        for (const form of [...armies, buildings, settings]) form.render();
        if (source !== 'raw-json') battleText.value = rawTextShown = currentBattleText();
    });

    element<HTMLButtonElement>('fight').addEventListener('click', fight);
    element<HTMLButtonElement>('wave-next').addEventListener('click', () => moveWave(true));
    element<HTMLButtonElement>('wave-previous').addEventListener('click', () => moveWave(false));
    element<HTMLButtonElement>('wave-reset').addEventListener('click', () => showWaves(waves.reset()));
    battleText.addEventListener('change', () => {
        if (takeText(battleText.value, 'raw-json')) rawTextShown = battleText.value;
    });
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
    element<HTMLButtonElement>('copy-link').addEventListener('click', async () => {
        const url = new URL(location.href);
        url.hash = await shareFragment(currentBattleText());
        history.replaceState(null, '', url);
        await navigator.clipboard?.writeText(url.href).catch(() => undefined);
    });

    async function openLink() {
        const contents = await readFragment(location.hash);
        if (contents === null) return;
        if ('error' in contents) {
            showError(contents.error);
            return;
        }
        if (takeText(contents.battle, 'link')) fight();
    }

    replaceBattle(kStartBattle, 'start');
    window.addEventListener('hashchange', () => void openLink());
    return openLink();
}

async function start() {
    const core = await createTorvikCore();
    await startPage(core);
    performance.mark('torvik-ready');
    document.body.dataset.ready = 'true';
}

void start();
