// Keeps the battle on show in this browser's storage (localStorage) after every change, so a
// reload, a tab the phone dropped or a closed browser give it back. A link opened takes its own
// battle; the one on show before it is kept too and "вернуть предыдущий бой" brings it back
// (pressed again, the link's battle). The address keeps the link it was opened with, so the
// keeping remembers which link it took: a reload then gives the battle as edited since, not the
// link's battle again.
import { make } from './dom';
import type { BattleFile } from './battle_state';

const kKeptKey = 'torvik-battle';
const kPreviousKey = 'torvik-previous-battle';

interface Kept { battle: BattleFile; link: string }

export interface BattleKeeping {
    // The battle kept from the last visit, if any.
    keptBattle(): BattleFile | null;
    // Whether the address's `fragment` is a link not taken yet (a reload of a page opened by a
    // link gives the battle as kept since).
    linkIsNew(fragment: string): boolean;
    // Called after every change of the battle, with the change's source.
    keep(battle: BattleFile, source: string): void;
    // A link `fragment` took its battle; `before` was on show until then.
    linkTaken(fragment: string, before: BattleFile): void;
    // The address now holds `fragment`, made from the battle on show.
    linkShown(fragment: string): void;
}

function read(key: string): Kept | null {
    try {
        const text = localStorage.getItem(key);
        return text === null ? null : JSON.parse(text) as Kept;
    } catch {
        return null;
    }
}

// Mounts the note on where the battle is kept, and the "вернуть предыдущий бой" button, into
// `container`; `restore` puts a kept battle on show (false when it was refused).
export function mountBattleKeeping(container: HTMLElement, restore: (battle: BattleFile) => boolean): BattleKeeping {
    let link = read(kKeptKey)?.link ?? '';
    let current: BattleFile | null = null;
    // The page's start battle, untouched, is not worth getting back.
    let shownIsStart = false;
    let beforeLinkIsStart = false;
    const note = make('p', { class: 'keeping-note', id: 'keeping-note' });
    const previousButton = make('button', { type: 'button', id: 'previous-battle', text: 'вернуть предыдущий бой', hidden: true });
    container.append(note, previousButton);

    const write = (key: string, kept: Kept): boolean => {
        try {
            localStorage.setItem(key, JSON.stringify(kept));
            return true;
        } catch {
            return false;
        }
    };
    const showNote = (kept: boolean) => {
        note.textContent = kept
            ? 'Бой хранится в этом браузере (localStorage) и после каждого изменения сохраняется: '
              + 'он вернётся при следующем открытии страницы. На другом устройстве его нет: сохраните файл или ссылку.'
            : 'Бой не сохраняется: этот браузер не даёт странице хранилища (например, в частном окне).';
    };
    showNote(true);
    previousButton.hidden = read(kPreviousKey) === null;

    previousButton.addEventListener('click', () => {
        const previous = read(kPreviousKey);
        if (previous === null || current === null) return;
        const shown = current;
        if (restore(previous.battle)) write(kPreviousKey, { battle: shown, link: '' });
    });

    return {
        keptBattle: () => read(kKeptKey)?.battle ?? null,
        linkIsNew: fragment => fragment !== '' && fragment !== read(kKeptKey)?.link,
        keep(battle, source) {
            if (source === 'link') beforeLinkIsStart = shownIsStart;
            shownIsStart = source === 'start';
            current = battle;
            showNote(write(kKeptKey, { battle, link }));
        },
        linkTaken(fragment, before) {
            link = fragment;
            if (!beforeLinkIsStart && write(kPreviousKey, { battle: before, link: '' })) previousButton.hidden = false;
            if (current !== null) write(kKeptKey, { battle: current, link });
        },
        linkShown(fragment) {
            link = fragment;
            if (current !== null) write(kKeptKey, { battle: current, link });
        },
    };
}
