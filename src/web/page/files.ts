// Files on the page: battle files (the JSON the desktop program and the CLI read and write),
// and one side's army file or magic list file in the desktop program's own format. The core
// reads and writes every file; a refused file shows the core's message and changes nothing.
import { groupSteps, type BattleStateAccess } from './battle_state';
import { showError } from './dom';
import { takeFileHistory, withHistory } from './fought_battles';
import { button, download, openFileButton } from './file_transfer';
import { applySideChange, type SideCore } from './side_core';
import type { SideName } from './torvik_core';

function saveTo(name: string, file: { error?: string; bytes?: Uint8Array }, type: string) {
    if (file.error !== undefined || file.bytes === undefined) {
        showError(file.error ?? '');
        return;
    }
    showError('');
    download(name, file.bytes, type);
}

// Mounts the file buttons into `container`: the whole battle, and the army and magic list
// files of the side chosen beside them; `onBattleOpened` follows a battle file taken in.
export function mountFiles(container: HTMLElement, state: BattleStateAccess, core: SideCore,
                           steps: Record<string, string>, onBattleOpened: () => void): void {
    const battleText = () => JSON.stringify(state.get());
    const battleRow = document.createElement('div');
    battleRow.className = 'buttons files';
    battleRow.append(
        openFileButton('загрузить бой…', 'battle-file', (fileName, bytes) => {
            const opened = core.openBattleFile(bytes, fileName);
            if (opened.error !== undefined) {
                showError(opened.error);
                return;
            }
            showError('');
            // The history the file keeps goes to the page's history, not into the battle.
            const { history: _kept, ...battle } = JSON.parse(opened.battle);
            // The file and its battle are one step.
            const step = { name: steps.loadBattle };
            groupSteps(step, () => {
                if (!state.set(battle, step)) return;
                takeFileHistory(opened.battle);
                onBattleOpened();
            });
        }),
        button('сохранить бой…', () => saveTo('battle.json', core.saveBattleFile(JSON.stringify(withHistory(state.get()))), 'application/json')));

    const sideChoice = document.createElement('select');
    sideChoice.name = 'file-side';
    sideChoice.setAttribute('aria-label', 'Чьи файлы армии и магии');
    sideChoice.add(new Option('Атакующая армия', 'attacker'));
    sideChoice.add(new Option('Защищающаяся армия', 'defender'));
    const side = () => sideChoice.value as SideName;
    // A caption and its two buttons stay on one line.
    const fileGroup = (text: string, ...buttons: HTMLElement[]) => {
        const group = document.createElement('span');
        group.className = 'file-group';
        group.append(text, ...buttons);
        return group;
    };
    const sideRow = document.createElement('div');
    sideRow.className = 'buttons files';
    sideRow.append(
        sideChoice,
        fileGroup('армия: ',
                  openFileButton('загрузить', 'army-file', (fileName, bytes) =>
                      applySideChange(state, side(), core.loadArmyFile(battleText(), side(), bytes, fileName), { name: steps.loadArmy })),
                  button('сохранить', () => saveTo('army.txt', core.saveArmyFile(battleText(), side()), 'text/plain'))),
        fileGroup('магия: ',
                  openFileButton('загрузить', 'magic-file', (fileName, bytes) =>
                      applySideChange(state, side(), core.loadMagicFile(battleText(), side(), bytes, fileName), { name: steps.magic })),
                  button('сохранить', () => saveTo('magic.txt', core.saveMagicFile(battleText(), side()), 'text/plain'))));
    container.append(battleRow, sideRow);
}
