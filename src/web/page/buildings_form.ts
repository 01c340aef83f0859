// The defender's buildings: the "Защитник" specialisation, "Защита за жемчуг", the places of the
// buildings it holds (a click removes one, as in the window; a finger's tap shows its hint and
// its "×" removes it) and the choice of a building to add within the limits the core reports.
import { make, showChosen } from './dom';
import type { FormContext } from './form_context';
import { showPicture } from './pictures';
import { setHint, showHintOf } from './hint_popover';
import { byFinger } from './right_click';

const kKindNames = ['Укрепление', 'Обычная башня', 'Магическая башня'];

export interface BuildingsForm { element: HTMLElement; render(): void }

export function createBuildingsForm(context: FormContext): BuildingsForm {
    const { catalogue } = context;
    const specialisationButtons = Array.from({ length: catalogue.maxSpecialisation + 1 }, (_, level) => {
        const button = make('button', { type: 'button', class: 'choice', text: level, title: 'Уровень специализации Защитник' });
        button.addEventListener('click', () => context.command('specialisation', { value: level }));
        return button;
    });
    const pearl = make('input', { type: 'checkbox', id: 'pearl-defence' });
    pearl.addEventListener('change', () => context.set(battle => { battle.pearlDefence = pearl.checked; },
                                                                { name: context.catalogue.steps.pearlDefence }));

    const places = make('div', { class: 'places', id: 'building-places' });
    const kind = make('select', { id: 'building-kind', 'aria-label': 'Добавить защитное сооружение' },
        ...kKindNames.map((name, index) => make('option', { value: index + 1, text: name })));
    const level = make('select', { id: 'building-level', title: 'Уровень здания', 'aria-label': 'Уровень здания' },
        ...Array.from({ length: catalogue.buildingLevels }, (_, index) => make('option', { value: index + 1, text: index + 1 })));
    const add = make('button', { type: 'button', id: 'building-add', text: 'Добавить' });
    add.addEventListener('click', () =>
        context.command('addBuilding', { kind: Number(kind.value), level: Number(level.value) }));

    const element = make('section', { class: 'buildings', id: 'buildings' },
        make('div', { class: 'specialisation' },
            make('span', { text: 'Защитник', title: 'Специализация Защитник' }),
            make('span', { class: 'choices' }, ...specialisationButtons)),
        make('label', { class: 'check' }, pearl, 'Защита за жемчуг'),
        places,
        make('div', { class: 'add-building', title: 'Добавить защитное сооружение' }, kind, level, add));

    function render() {
        const view = context.view();
        showChosen(specialisationButtons, view.battle.specialisation);
        pearl.checked = view.battle.pearlDefence === true;
        places.replaceChildren(...view.places.map((place, index) => {
            const picture = make('img', { alt: '', width: 37, height: 40 });
            showPicture(picture, [place.picture]);
            const button = make('button', { type: 'button', class: 'place', 'data-kind': place.kind, 'data-level': place.level },
                picture,
                make('span', { class: 'place-level', text: place.level }),
                make('span', { class: 'place-count', text: `x${place.count}` }));
            setHint(button, place.hint);
            const name = `${kKindNames[place.kind - 1]}, уровень ${place.level}, ${place.count} шт.`;
            button.setAttribute('aria-label', name);
            const remove = () => context.command('removeBuilding', { index });
            button.addEventListener('click', event => {
                if (byFinger(event)) showHintOf(button);
                else remove();
            });
            button.addEventListener('contextmenu', event => { event.preventDefault(); showHintOf(button); });
            const removeButton = make('button', {
                type: 'button', class: 'remove-place', text: '×', title: 'Убрать сооружение', 'aria-label': `Убрать: ${name}`,
            });
            removeButton.addEventListener('click', remove);
            return make('span', { class: 'place-holder' }, button, removeButton);
        }));
        const choices = view.buildingChoices;
        kind.options[0].disabled = !choices.fortification;
        kind.options[1].disabled = kind.options[2].disabled = !choices.towers;
        if (kind.selectedOptions[0]?.disabled !== false && choices.preselectedKind > 0) {
            kind.value = String(choices.preselectedKind);
        }
        add.disabled = choices.preselectedKind === 0;
    }

    return { element, render };
}
