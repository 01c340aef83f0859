// One side's skills, spells and siege means, as the desktop program's magic dialog offers
// them: the siege lists and fields, the editing row with "Применить магию", the list of
// entries (a double click or "изменить" takes an entry back into the row), "Стереть все" and
// the side's magic list file. It starts closed; the army's hero picture opens it. Every rule
// (what a choice forces, the sign, the limits, what an entry means) is the core's; this module
// shows what the core returns and hands it the input.
import type { BattleStateAccess } from './battle_state';
import { behaveAsNumberField, make, showError } from './dom';
import { button, download, openFileButton } from './file_transfer';
import { pictureFolder } from './form_context';
import { applySideChange, type MagicRow, type SideCore, type SiegeFields } from './side_core';
import type { SideName } from './torvik_core';

type RowChoice = 'terrain' | 'target' | 'unitClass' | 'stat';
type SiegeEdit = 'perRound' | 'magicTowerChange' | 'towerChange' | 'fortificationLoss';

function choiceList(name: string, items: string[], caption: string): HTMLSelectElement {
    const select = make('select', { 'aria-label': caption });
    select.name = name;
    items.forEach((item, index) => select.add(new Option(item, String(index))));
    return select;
}

function numberField(name: string, digits: number, caption?: string): HTMLInputElement {
    const input = make('input', { 'aria-label': caption });
    input.name = name;
    input.inputMode = 'numeric';
    input.maxLength = digits;
    input.size = digits + 1;
    input.autocomplete = 'off';
    return input;
}

// Mounts the editor of `side`'s magic into `container`; it follows `state` from then on.
// `steps` are the undo steps' names (the catalogue's).
export function mountMagicForm(container: HTMLElement, side: SideName, state: BattleStateAccess, core: SideCore,
                               steps: Record<string, string>): void {
    const magicStep = { name: steps.magic };
    const texts = core.magicDialog(side);
    const levels = Array.from({ length: texts.maxSiegeLevel + 1 }, (_, level) => String(level));
    const battleText = () => JSON.stringify(state.get());

    const form = make('details', { class: 'magic-form' });
    form.dataset.side = side;
    form.append(make('summary', { class: 'magic-title', text: texts.title }));

    // The siege means, each group framed while it is in use.
    const weapon = choiceList('ComboBox4k', texts.weapons, 'Осадное орудие');
    const weaponLevel = choiceList('ComboBoxUk', levels, 'Уровень осадного орудия');
    const trojanHorse = choiceList('ComboBoxTr', levels, 'троянский конь');
    const edits: Record<SiegeEdit, HTMLInputElement> = {
        perRound: numberField('Editar', texts.perRoundDigits),
        magicTowerChange: numberField('EditMag', texts.siegePercentDigits),
        towerChange: numberField('EditOb', texts.siegePercentDigits),
        fortificationLoss: numberField('EditUkr', texts.siegePercentDigits),
    };
    const group = (...parts: (Node | string)[]) => {
        const made = make('label', { class: 'siege-group' });
        made.append(...parts);
        return made;
    };
    const groups = {
        weapon: group(weapon, ' ', weaponLevel),
        trojanHorse: group('троянский конь ', trojanHorse),
        perRound: group('в каждом раунде: ', edits.perRound),
        magicTowerChange: group('маг. башен: ', texts.magicTowerSign, edits.magicTowerChange, '%'),
        towerChange: group('обычных башен: ', texts.towerSign, edits.towerChange, '%'),
        fortificationLoss: group('потери на укреплениях:', texts.fortificationSign, edits.fortificationLoss, '%'),
    };
    const siege = make('div', { class: 'siege' });
    siege.append(...Object.values(groups));

    // The editing row.
    const choices: Record<RowChoice, HTMLSelectElement> = {
        terrain: choiceList('ComboBoxTerr', texts.terrains, 'Террайн'),
        target: choiceList('ComboBoxTo', texts.targets, 'На чьи войска'),
        unitClass: choiceList('ComboBoxKto', texts.classes, 'Какие юниты'),
        stat: choiceList('ComboBox4to', texts.stats, 'Что меняется'),
    };
    const sign = make('b', { class: 'magic-sign' });
    sign.dataset.control = 'LabelZnak';
    const amount = numberField('EditSkolko', 10, 'Величина');
    const unit = make('span', { class: 'magic-unit' });
    unit.dataset.control = 'LabelEd';
    const apply = button('Применить магию', () => addEntry());
    apply.name = 'Image1';
    apply.title = 'Применить магию';
    const applyPicture = make('img');
    applyPicture.src = `${pictureFolder}dm.gif`;
    applyPicture.alt = '';
    apply.prepend(applyPicture);
    const row = make('div', { class: 'magic-row' });
    const amountGroup = make('span', { class: 'magic-amount' });
    amountGroup.append(sign, amount, unit);
    row.append(...Object.values(choices), amountGroup, apply);

    const list = make('ol', { class: 'magic-lines' });
    list.dataset.control = 'ListBox1';
    // "Стереть все" can be taken back until the side's magic changes otherwise.
    let erased: { before: unknown; after: string } | null = null;
    const sideText = () => JSON.stringify(state.get()[side]);
    const eraseAll = button('Стереть все', () => {
        const before = state.get()[side];
        if (!applySideChange(state, side, core.eraseMagic(battleText(), side), magicStep)) return;
        erased = { before, after: sideText() };
        unerase.hidden = false;
    });
    eraseAll.name = 'BitBtn1';
    eraseAll.title = 'Стереть все';
    const unerase = button('вернуть стёртое', () => {
        if (erased !== null) state.set({ ...state.get(), [side]: erased.before }, magicStep);
    });
    unerase.name = 'BitBtn1Back';
    unerase.title = 'Вернуть навыки, заклинания и осадные средства, стёртые кнопкой «Стереть все»';
    unerase.hidden = true;
    const save = button('сохранить', () => {
        const file = core.saveMagicFile(battleText(), side);
        if (file.error !== undefined) showError(file.error);
        else download('magic.txt', file.bytes, 'text/plain');
    });
    save.name = 'ButtonMagSave';
    const load = openFileButton('загрузить', 'ButtonMagOpen', (fileName, bytes) =>
        applySideChange(state, side, core.loadMagicFile(battleText(), side, bytes, fileName), magicStep));
    const bottom = make('div', { class: 'buttons' });
    bottom.append(eraseAll, unerase, save, load);

    form.append(siege, make('div', { class: 'magic-caption', text: 'Общие навыки, заклинания' }), row,
                make('div', { class: 'magic-caption', text: 'Используемые навыки, заклинания' }), list, bottom);
    container.append(form);
    // The army's hero picture asks for the editor.
    container.addEventListener('open-magic', () => { form.open = true; });

    let editing: MagicRow = core.magicStartRow();
    function showRow() {
        for (const [choice, select] of Object.entries(choices) as [RowChoice, HTMLSelectElement][]) {
            const value = editing[choice];
            select.selectedIndex = choice === 'target' || choice === 'stat' ? value - 1 : value;
        }
        sign.textContent = editing.sign;
        amount.value = editing.amount;
        unit.textContent = editing.unit;
    }
    for (const [choice, select] of Object.entries(choices) as [RowChoice, HTMLSelectElement][]) {
        select.addEventListener('change', () => {
            const offset = choice === 'target' || choice === 'stat' ? 1 : 0;
            editing = core.magicChoose({ ...editing, amount: amount.value }, choice, select.selectedIndex + offset);
            showRow();
        });
    }
    // Each key tidies the field as the dialog does ("007" -> "07" -> "7").
    const tidy = (input: HTMLInputElement) => input.addEventListener('input', () => {
        const tidied = core.tidyNumber(input.value);
        if (tidied !== input.value) input.value = tidied;
    });
    tidy(amount);
    amount.addEventListener('input', () => { editing = { ...editing, amount: amount.value }; });
    amount.addEventListener('keydown', event => {
        if (event.key === 'Enter') {
            event.preventDefault();
            event.stopPropagation(); // Enter here adds the entry; it does not fight the battle
            addEntry();
        }
    });
    behaveAsNumberField(amount, () => amount.value);

    function addEntry() {
        if (applySideChange(state, side, core.addMagic(battleText(), side, { ...editing, amount: amount.value }), magicStep)) {
            editing = { ...editing, amount: amount.value };
        }
    }

    function editEntry(index: number) {
        const taken = core.takeMagic(battleText(), side, index);
        if (!applySideChange(state, side, taken, magicStep) || taken.error !== undefined) return;
        editing = taken.row;
        showRow();
        amount.focus();
        amount.select();
    }

    const siegeFields = (): SiegeFields => ({
        weapon: weapon.selectedIndex,
        weaponLevel: weaponLevel.selectedIndex,
        trojanHorse: trojanHorse.selectedIndex,
        fortificationLoss: edits.fortificationLoss.value,
        magicTowerChange: edits.magicTowerChange.value,
        towerChange: edits.towerChange.value,
        perRound: edits.perRound.value,
    });
    const storeSiege = () => applySideChange(state, side, core.storeSiege(battleText(), side, siegeFields()), { name: steps.siege });
    for (const select of [weapon, weaponLevel, trojanHorse]) select.addEventListener('change', storeSiege);
    for (const input of Object.values(edits)) {
        tidy(input);
        input.addEventListener('change', storeSiege);
        behaveAsNumberField(input, () => input.value);
        input.addEventListener('keydown', event => {
            if (event.key === 'Enter') {
                event.preventDefault();
                event.stopPropagation();
                storeSiege();
            }
        });
    }

    function showSide() {
        if (erased !== null && sideText() !== erased.after) {
            erased = null;
            unerase.hidden = true;
        }
        const view = core.magicView(battleText(), side);
        if (view.error !== undefined) return; // the form shows the battle's message
        weapon.selectedIndex = view.siege.weapon;
        weaponLevel.selectedIndex = view.siege.weaponLevel;
        trojanHorse.selectedIndex = view.siege.trojanHorse;
        for (const [field, input] of Object.entries(edits) as [SiegeEdit, HTMLInputElement][]) {
            input.value = String(view.siege[field]);
            groups[field].classList.toggle('in-use', view.siege[field] !== 0);
        }
        groups.weapon.classList.toggle('in-use', view.siege.weaponLevel !== 0);
        groups.trojanHorse.classList.toggle('in-use', view.siege.trojanHorse !== 0);
        list.replaceChildren(...view.lines.map((line, index) => {
            const item = make('li');
            // The two buttons keep together, after the line's text.
            item.append(make('span', { class: 'magic-line', text: line }), ' ',
                        make('span', { class: 'line-buttons' },
                             button('изменить', () => editEntry(index)),
                             button('удалить', () => applySideChange(state, side, core.removeMagic(battleText(), side, index), magicStep))));
            item.addEventListener('dblclick', () => editEntry(index));
            return item;
        }));
    }

    showRow();
    showSide();
    state.subscribe(showSide);
}
