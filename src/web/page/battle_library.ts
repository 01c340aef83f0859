// "Мои бои": battles kept under names in this browser (localStorage), for the defenders a player
// attacks again and again; a phone has no convenient folders. The library is its own store:
// the view reads it and changes it only through the commands here, each saved at once. A
// deleted battle can be brought back until the next deletion.
//
// All battles are exported as one file and imported again:
//   {"torvikLibrary": 1, "battles": [{"name": "Эльфы у крепости", "saved": "2027-01-01T03:40:00.000Z",
//                                     "battle": { …a battle file, as "сохранить бой…" writes it… }}]}
// Each "battle" is read by the core as a battle file is; one bad entry refuses the whole import.

export interface LibraryBattle { name: string; saved: string; battle: Record<string, unknown> }

const kLibraryKey = 'torvik-library';
export const kLibraryFormat = 1;
// A library file beyond this is refused before it is read.
export const kLibraryFileLimit = 16 * 1024 * 1024;
const kNameLimit = 100;

let battles: LibraryBattle[] = [];
let removed: { entry: LibraryBattle; index: number } | null = null;
const listeners = new Set<() => void>();

function read(): LibraryBattle[] {
    try {
        const text = localStorage.getItem(kLibraryKey);
        const kept = text === null ? null : JSON.parse(text);
        return Array.isArray(kept?.battles) ? kept.battles : [];
    } catch {
        return [];
    }
}

// Stores `next` as the library, or says why it could not; the library stays as it was then.
function store(next: LibraryBattle[]): string {
    try {
        localStorage.setItem(kLibraryKey, JSON.stringify({ torvikLibrary: kLibraryFormat, battles: next }));
    } catch {
        return 'Не удалось сохранить «Мои бои»: в хранилище этого браузера нет места (или оно закрыто, как в частном окне).';
    }
    battles = next;
    for (const listener of [...listeners]) listener();
    return '';
}

export function loadLibrary(): void {
    battles = read();
}

export function libraryBattles(): readonly LibraryBattle[] {
    return battles;
}

export function removedBattle(): string {
    return removed?.entry.name ?? '';
}

export function subscribeLibrary(listener: () => void): void {
    listeners.add(listener);
}

// Why `name` cannot name a battle; '' when it can.
export function nameRefusal(name: string): string {
    if (name.trim() === '') return 'Название боя пустое: введите его.';
    if (name.length > kNameLimit) return `Название боя длиннее ${kNameLimit} знаков.`;
    return '';
}

// Why `name` cannot name the battle at `index` (-1: a new one) besides the others.
function takenRefusal(name: string, index: number): string {
    return battles.some((kept, at) => at !== index && kept.name === name.trim())
        ? `Бой «${name.trim()}» уже есть в «Моих боях»: выберите другое название (или удалите тот бой).`
        : '';
}

// Keeps `battle` under `name`, which no kept battle has (nothing is overwritten unasked). ''
// when done, else why not.
export function saveToLibrary(name: string, battle: Record<string, unknown>): string {
    const refusal = nameRefusal(name) || takenRefusal(name, -1);
    if (refusal !== '') return refusal;
    return store([...battles, { name: name.trim(), saved: new Date().toISOString(), battle }]);
}

export function renameInLibrary(index: number, name: string): string {
    const refusal = nameRefusal(name) || takenRefusal(name, index);
    if (refusal !== '') return refusal;
    return store(battles.map((kept, at) => (at === index ? { ...kept, name: name.trim() } : kept)));
}

export function removeFromLibrary(index: number): string {
    const entry = battles[index];
    if (entry === undefined) return '';
    const before = removed;
    removed = { entry, index };
    const refusal = store(battles.filter((_, at) => at !== index));
    if (refusal !== '') removed = before;
    return refusal;
}

// Brings back the battle deleted last, where it stood.
export function restoreRemoved(): string {
    if (removed === null) return '';
    const { entry, index } = removed;
    const next = [...battles];
    next.splice(Math.min(index, next.length), 0, entry);
    removed = null;
    const refusal = store(next);
    if (refusal !== '') removed = { entry, index };
    return refusal;
}

// The whole library as one file's text.
export function libraryFileText(): string {
    return JSON.stringify({ torvikLibrary: kLibraryFormat, battles }, null, 2);
}

// Adds the battles of a library file; `validate` is the core's battle-file reader ('' when the
// file is good). A battle whose name is taken gets a number after it, unless it is the same
// battle. Returns the number of battles added, or why the file is refused (nothing changes).
export function importLibrary(text: string, validate: (battle: string) => string): { added: number } | { error: string } {
    let file: any;
    try {
        file = JSON.parse(text);
    } catch {
        return { error: 'Файл «Моих боев» не читается: это не JSON.' };
    }
    if (file === null || typeof file !== 'object' || file.torvikLibrary !== kLibraryFormat || !Array.isArray(file.battles)) {
        return { error: `Это не файл «Моих боев»: ожидался объект с "torvikLibrary": ${kLibraryFormat} и списком "battles".` };
    }
    const next = [...battles];
    let added = 0;
    for (const [position, entry] of (file.battles as any[]).entries()) {
        const where = `бой ${position + 1}`;
        if (entry === null || typeof entry !== 'object' || typeof entry.name !== 'string') {
            return { error: `Файл «Моих боев», ${where}: нет названия ("name").` };
        }
        const nameProblem = nameRefusal(entry.name);
        if (nameProblem !== '') return { error: `Файл «Моих боев», ${where}: ${nameProblem}` };
        if (entry.battle === null || typeof entry.battle !== 'object' || Array.isArray(entry.battle)) {
            return { error: `Файл «Моих боев», ${where} («${entry.name}»): нет боя ("battle").` };
        }
        const battleText = JSON.stringify(entry.battle);
        const battleProblem = validate(battleText);
        if (battleProblem !== '') return { error: `Файл «Моих боев», ${where} («${entry.name}»): ${battleProblem}` };
        const name = entry.name.trim();
        if (next.some(kept => kept.name === name && JSON.stringify(kept.battle) === battleText)) continue;
        let unique = name;
        for (let number = 2; next.some(kept => kept.name === unique); ++number) unique = `${name} (${number})`;
        const saved = typeof entry.saved === 'string' && !Number.isNaN(Date.parse(entry.saved)) ? entry.saved : new Date().toISOString();
        next.push({ name: unique, saved, battle: entry.battle });
        ++added;
    }
    const refusal = store(next);
    return refusal === '' ? { added } : { error: refusal };
}
