// The "Мои бои" view: the current battle saved under a name, and each kept battle opened,
// renamed, exported as a battle file or deleted (and brought back); the whole library exported
// as one file and imported again. It reads the library store (battle_library.ts) and changes
// it only through its commands.
import {
    importLibrary, kLibraryFileLimit, libraryBattles, libraryFileText, loadLibrary, removeFromLibrary,
    removedBattle, renameInLibrary, restoreRemoved, saveToLibrary, subscribeLibrary,
} from './battle_library';
import { make, showError } from './dom';
import { button, download, openFileButton } from './file_transfer';
import type { SideCore } from './side_core';

export interface LibraryPage {
    core: SideCore & { validate(battle: string): { error?: string } };
    // The battle on show, as a battle file's object.
    battle(): Record<string, unknown>;
    // Puts a kept battle on show (one undo step, fought as an opened file is); false when refused.
    open(battle: Record<string, unknown>): boolean;
}

// A battle's name as a file name: the characters no file system takes become "_".
const fileNameOf = (name: string) => `${name.replace(/[\\/:*?"<>|\u0000-\u001f]/g, '_')}.json`;

const savedText = (saved: string) => new Date(saved).toLocaleString('ru-RU', { dateStyle: 'short', timeStyle: 'short' });

export function mountLibraryView(after: HTMLElement, page: LibraryPage): void {
    loadLibrary();
    const status = make('p', { class: 'library-status', id: 'library-status', role: 'status' });
    // A refusal goes to the page's message, where the player looks; what was done goes below.
    const answer = (refusal: string, done = '') => {
        showError(refusal);
        status.textContent = refusal === '' ? done : '';
    };

    const nameField = make('input', {
        id: 'library-name', autocomplete: 'off', maxlength: 100, 'data-own-undo': true, placeholder: 'например: эльфы у крепости',
    });
    const saveButton = button('сохранить текущий бой', () => {
        const refusal = saveToLibrary(nameField.value, page.battle());
        answer(refusal, `Бой «${nameField.value.trim()}» сохранен в «Моих боях».`);
        if (refusal === '') nameField.value = '';
    });
    saveButton.id = 'library-save';
    const nameLabel = make('label', { for: 'library-name', text: 'Название боя' });

    const list = make('ul', { class: 'library-list', id: 'library-list' });
    const empty = make('p', { class: 'library-empty', text: 'Пока здесь нет боев: назовите текущий бой и сохраните его.' });
    const bringBack = button('', () => answer(restoreRemoved()));
    bringBack.id = 'library-restore';

    const exportAll = button('все бои в файл', () => download('torvik-moi-boi.json', new TextEncoder().encode(libraryFileText()), 'application/json'));
    exportAll.id = 'library-export';
    const importAll = openFileButton('загрузить файл боев…', 'library-file', (fileName, bytes) => {
        if (bytes.length > kLibraryFileLimit) {
            answer(`${fileName}: файл больше ${kLibraryFileLimit / 1024 / 1024} МиБ, это не файл «Моих боев».`);
            return;
        }
        const text = new TextDecoder().decode(bytes);
        const result = importLibrary(text, battle => page.core.validate(battle).error ?? '');
        if ('error' in result) answer(`${fileName}: ${result.error}`);
        else answer('', `Из файла ${fileName} добавлено боев: ${result.added}.`);
    });

    function row(index: number, name: string, saved: string): HTMLLIElement {
        const title = make('span', { class: 'library-name', text: name });
        const when = make('span', { class: 'library-saved', text: savedText(saved) });
        const open = button('открыть', () => {
            const battle = libraryBattles()[index]?.battle;
            if (battle !== undefined && page.open(battle)) answer('', `Открыт бой «${name}».`);
        });
        const rename = button('переименовать', () => {
            const field = make('input', { class: 'library-rename', value: name, maxlength: 100, 'data-own-undo': true, 'aria-label': `Новое название боя «${name}»` });
            const done = button('готово', () => answer(renameInLibrary(index, field.value)));
            field.addEventListener('keydown', event => {
                // Enter renames here; it does not fight the battle as in the form's fields.
                if (event.key !== 'Enter') return;
                event.stopPropagation();
                done.click();
            });
            title.replaceWith(field);
            rename.replaceWith(done);
            field.focus();
            field.select();
        });
        const file = button('файл', () => {
            const written = page.core.saveBattleFile(JSON.stringify(libraryBattles()[index]?.battle));
            if (written.error !== undefined) answer(written.error);
            else download(fileNameOf(name), written.bytes, 'application/json');
        });
        file.title = 'Сохранить бой файлом битвы: его открывают программа и torvik-battle';
        const remove = button('удалить', () => answer(removeFromLibrary(index)));
        for (const [control, what] of [[open, 'Открыть'], [rename, 'Переименовать'], [file, 'Сохранить файлом'], [remove, 'Удалить']] as const) {
            control.setAttribute('aria-label', `${what}: ${name}`);
        }
        return make('li', {}, make('span', { class: 'library-title' }, title, when),
            make('span', { class: 'buttons' }, open, rename, file, remove));
    }

    function show() {
        const kept = libraryBattles();
        list.replaceChildren(...kept.map((entry, index) => row(index, entry.name, entry.saved)));
        empty.hidden = kept.length > 0;
        exportAll.disabled = kept.length === 0;
        const removed = removedBattle();
        bringBack.hidden = removed === '';
        bringBack.textContent = `вернуть удаленный бой «${removed}»`;
    }
    subscribeLibrary(show);
    show();

    nameField.addEventListener('keydown', event => {
        if (event.key !== 'Enter') return;
        event.stopPropagation();
        saveButton.click();
    });
    const view = make('details', { class: 'library', id: 'library' },
        make('summary', { text: 'Мои бои' }),
        make('p', { class: 'library-note', text: 'Бои хранятся в этом браузере. Файл боя открывают программа и torvik-battle; файл всех боев загружается сюда же на другом устройстве.' }),
        make('div', { class: 'library-save' }, nameLabel, nameField, saveButton),
        empty, list, bringBack,
        make('div', { class: 'buttons' }, exportAll, importAll),
        status);
    after.after(view);
}
