// One side's army block: faction, monster level, the eight slots (picture with its hint, class,
// level button, count), troop attack level with the exact values, retreat threshold, renegade,
// and the cost panel. Every rule runs in the core; this only gathers input and shows the view.
import { behaveAsNumberField, digitsOnly, make, showChosen, showNumber, showValue } from './dom';
import type { FormContext } from './form_context';
import { showPicture } from './pictures';
import { hintOnFocus, setHint, showHintOf } from './hint_popover';
import { onRightClick } from './right_click';
import { createExactField } from './exact_field';
import type { SideName, SideView } from './torvik_core';

const kSideCaptions: Record<SideName, string> = { attacker: 'Атакующий', defender: 'Гл. защитник' };
const kAttackLevels = ['мин', 'средн', 'макс'];
const kExactLevel = 4;
const kCountDigits = 7;
export interface ArmyForm { element: HTMLElement; render(): void }

export function createArmyForm(side: SideName, context: FormContext): ArmyForm {
    const { catalogue } = context;
    const id = (name: string) => `${side}-${name}`;
    const command = (name: string, argumentsOf: Record<string, string | number> = {}) =>
        context.command(name, { side, ...argumentsOf });
    const army = () => context.view().battle[side];

    const faction = make('select', { id: id('faction'), 'aria-label': 'Фракция' },
        ...catalogue.factions.map((name, index) => make('option', { value: index, text: name })));
    faction.addEventListener('change', () => command('faction', { value: Number(faction.value) }));

    const reset = make('button', {
        type: 'button', id: id('reset'), class: 'reset', text: 'обнулить',
        title: 'Обнулить численность войск (правой кнопкой: сбросить всю армию с магией)',
    });
    reset.addEventListener('click', () => command('resetCounts'));
    onRightClick(reset, () => command('resetArmy'));
    // The right-click actions of the reset and the level buttons, for fingers and everyone.
    const resetArmy = make('button', {
        type: 'button', id: id('reset-army'), text: 'сброс с магией', title: 'Сбросить всю армию с магией',
    });
    resetArmy.addEventListener('click', () => command('resetArmy'));
    const allLevels = make('button', { type: 'button', id: id('all-levels'), title: 'Все уровни юнитов сразу' });
    allLevels.addEventListener('click', () => command('allLevels'));

    // The hero is the door to the side's magic list: a tap brings the list into view and asks
    // its module to open it ("open-magic" on the list's section).
    const hero = make('img', {
        class: 'hero', id: id('hero'), alt: `Навыки и заклинания: ${kSideCaptions[side]}`, width: 40, height: 40,
        title: 'Добавить навык, заклинание', role: 'button', tabindex: 0,
    });
    const openMagic = () => {
        const magic = document.getElementById(`magic-${side}`);
        magic?.scrollIntoView({ block: 'nearest' });
        magic?.dispatchEvent(new CustomEvent('open-magic'));
    };
    hero.addEventListener('click', openMagic);
    hero.addEventListener('keydown', event => {
        if (event.key === 'Enter' || event.key === ' ') {
            event.preventDefault();
            openMagic();
        }
    });

    const renegade = make('input', { type: 'checkbox', id: id('renegade') });
    renegade.addEventListener('change', () => context.set(battle => { battle[side].renegade = renegade.checked; }, { name: catalogue.steps.renegade }));
    const renegadeLabel = make('label', { class: 'check' }, renegade, 'отступник');

    const retreat = make('input', { id: id('retreat'), inputmode: 'numeric', maxlength: 3, class: 'short' });
    const takeRetreat = () => command('retreat', { text: retreat.value });
    retreat.addEventListener('change', takeRetreat);
    behaveAsNumberField(retreat, () => String(army().retreat));
    const retreatPanel = make('label', { class: 'retreat' }, 'Отступать при потерях ', retreat, ' %');

    const monsterButtons = Array.from({ length: catalogue.monsterLevels }, (_, index) => {
        const button = make('button', { type: 'button', class: 'choice', text: index + 1 });
        button.addEventListener('click', () => command('monsterLevel', { value: index + 1 }));
        return button;
    });
    const monsterPanel = make('div', { class: 'monsters', id: id('monsters') },
        make('span', { text: 'Монстры не отступают!' }), make('span', { class: 'choices' }, ...monsterButtons));

    const slots = catalogue.classes.map((className, index) => {
        const slot = index + 1;
        // The class name stands beside the picture, so the picture needs no text of its own.
        const picture = make('img', {
            class: 'unit-picture', id: id(`picture-${slot}`), alt: `подсказка: ${className}`, width: 48, height: 48,
            role: 'button',
        });
        picture.addEventListener('click', () => showHintOf(picture));
        hintOnFocus(picture);
        // As in the window, a right click on a unit empties its slot; so does its "×".
        const emptySlot = () => context.set(battle => { battle[side].counts[index] = 0; }, { name: catalogue.steps.count });
        onRightClick(picture, emptySlot);
        const empty = make('button', {
            type: 'button', class: 'empty-slot', id: id(`empty-${slot}`), text: '×',
            title: 'Убрать юнитов из ячейки', 'aria-label': `Убрать: ${className}`,
        });
        empty.addEventListener('click', emptySlot);
        const level = make('button', { type: 'button', class: 'level', id: id(`level-${slot}`), title: 'Уровень юнита' });
        level.addEventListener('click', () => command('cycleLevel', { slot }));
        onRightClick(level, () => command('allLevels'));
        const count = make('input', {
            class: 'count', id: id(`count-${slot}`), inputmode: 'numeric', maxlength: kCountDigits,
            autocomplete: 'off', 'aria-label': className,
        });
        count.addEventListener('input', () => {
            const value = digitsOnly(count, kCountDigits);
            context.set(battle => { battle[side].counts[index] = value; },
                        { name: catalogue.steps.count, mergeKey: `count:${side}:${slot}` });
        });
        // A field is never left empty.
        behaveAsNumberField(count, () => String(army().counts[index]));
        const element = make('div', { class: 'slot' }, picture,
            make('span', { class: 'class-name', text: className }), level, empty, count);
        return { element, picture, level, empty, count };
    });

    const attackButtons = kAttackLevels.map((caption, index) => {
        const button = make('button', { type: 'button', class: 'choice', text: caption, title: 'Уровень атаки войск' });
        button.addEventListener('click', () => command('attackLevel', { value: index + 1 }));
        return button;
    });
    const exactButton = make('button', {
        type: 'button', class: 'choice', id: id('exact'), text: 'точн.', title: 'Точные значения атаки юнитов',
    });
    exactButton.addEventListener('click', () => command('exact'));

    const exactFields = Array.from({ length: catalogue.exactAttackCount }, (_, index) => createExactField(side, index,
        index < catalogue.classes.length ? catalogue.classes[index] : `башня ${index - catalogue.classes.length + 1}`, context));
    const exactPanel = make('fieldset', { class: 'exact', id: id('exact-values') },
        make('legend', { text: 'Точные значения атаки юнитов' }), ...exactFields.map(exact => exact.element));

    const cost = make('output', { id: id('cost') });
    const upkeepLevel = make('select', { id: id('upkeep-level'), 'aria-label': 'Уровень жалования' },
        ...Array.from({ length: catalogue.maxUpkeepLevel + 1 }, (_, level) => make('option', { value: level, text: level })));
    upkeepLevel.addEventListener('change', () => context.set(battle => { battle[side].upkeepLevel = Number(upkeepLevel.value); },
                                                                     { name: catalogue.steps.upkeep }));
    const upkeep = make('output', { id: id('upkeep') });
    const upkeepGroup = make('span', { class: 'upkeep' }, 'Жалование ', upkeepLevel, ' ', upkeep);
    const ruinsNote = make('span', { class: 'ruins-note', text: 'и денег не берут!' });
    const costPanel = make('div', { class: 'costs' }, make('span', {}, 'Стоимость ', cost), upkeepGroup, ruinsNote);

    const element = make('div', { class: 'army-form' },
        make('div', { class: 'army-head' }, hero, make('h2', { text: kSideCaptions[side] }), faction, reset),
        make('div', { class: 'army-options' }, renegadeLabel, retreatPanel),
        make('div', { class: 'army-actions' }, allLevels, resetArmy),
        monsterPanel,
        make('div', { class: 'slots' }, ...slots.map(slot => slot.element)),
        make('div', { class: 'attack-levels choices' }, ...attackButtons, exactButton),
        exactPanel,
        costPanel);

    function render() {
        const view = context.view();
        const sideView: SideView = view[side];
        const input = army();
        const ruins = input.faction === catalogue.ruinsFaction;
        showValue(faction, String(input.faction));
        showPicture(hero, [sideView.hero]);
        renegade.checked = input.renegade === true;
        renegadeLabel.hidden = ruins;
        retreatPanel.hidden = ruins;
        showValue(retreat, String(input.retreat));
        monsterPanel.hidden = !ruins;
        showChosen(monsterButtons, ruins ? input.monsterLevel - 1 : -1);
        slots.forEach((slot, index) => {
            const slotView = sideView.slots[index];
            showPicture(slot.picture, slotView.pictures);
            setHint(slot.picture, slotView.hint);
            slot.level.textContent = String(input.levels[index]);
            slot.empty.disabled = !slotView.enabled || input.counts[index] === 0;
            slot.count.disabled = !slotView.enabled;
            showNumber(slot.count, input.counts[index]);
        });
        // What a right click on a level button would do now.
        const allThree = input.levels.every((level: number) => level === 3);
        allLevels.textContent = allThree ? 'все ур. 1' : 'все ур. 3';
        const exact = input.attackLevel === kExactLevel;
        showChosen(attackButtons, exact ? -1 : input.attackLevel - 1);
        exactButton.setAttribute('aria-pressed', String(exact));
        exactPanel.hidden = !exact;
        exactFields.forEach((exact, index) => {
            exact.render(input.exactAttack[index]);
            if (index >= catalogue.classes.length) {
                exact.field.disabled = !sideView.exactTowerFields[index - catalogue.classes.length];
                exact.element.hidden = side === 'attacker';
            }
        });
        cost.value = sideView.costText;
        upkeep.value = sideView.upkeepText;
        showValue(upkeepLevel, String(input.upkeepLevel));
        upkeepGroup.hidden = ruins;
        ruinsNote.hidden = !ruins;
    }

    return { element, render };
}
