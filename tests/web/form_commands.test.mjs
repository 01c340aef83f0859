// The form's bindings under Node: a control's command runs the window's rule and gives back
// the whole battle file; a wrong command or a refused battle file says what is wrong and where.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadCore, readText } from './support.mjs';

const core = await loadCore();
const minimal = readText('examples', 'minimal.json');
const command = (battle, fields) => core.formCommand(battle, JSON.stringify(fields));

test('a command gives back the complete battle file that the reader takes unchanged', () => {
    const output = command(minimal, { command: 'faction', side: 'defender', value: 4 });
    assert.equal(output.error, undefined);
    assert.equal(output.battle.defender.faction, 4);
    assert.equal(output.battle.defender.monsterLevel, 6);
    const again = command(JSON.stringify(output.battle), { command: 'complete' });
    assert.deepEqual(again.battle, output.battle);
});

test('wrong commands are refused with a message naming the command and the key', () => {
    const cases = [
        [{ command: 'fly' }, 'command: неизвестная команда "fly"'],
        [{ side: 'attacker' }, 'command: ожидался объект с именем команды в "command"'],
        [{ command: 'faction', side: 'attacker', value: 5 }, 'faction: value: ожидалось целое число от 0 до 4'],
        [{ command: 'cycleLevel', side: 'left', slot: 1 }, 'cycleLevel: side: ожидалось "attacker" или "defender"'],
        [{ command: 'addBuilding', kind: 2, level: 8 }, 'addBuilding: level: ожидалось целое число от 1 до 7'],
        [{ command: 'retreat', side: 'attacker', text: 70 }, 'retreat: text: ожидался текст'],
        [{ command: 'specialisation', value: 1, lastAttackLevel: 4 }, 'specialisation: lastAttackLevel: ожидалось целое число от 1 до 3'],
    ];
    for (const [fields, message] of cases) {
        assert.deepEqual(command(minimal, fields), { error: message }, JSON.stringify(fields));
    }
});

test('a refused battle file gives the reader message to commands and to the view', () => {
    const refused = '{"terrain": 9}';
    const message = core.validate(refused).error;
    assert.match(message, /^terrain: /);
    assert.deepEqual(command(refused, { command: 'complete' }), { error: message });
    assert.deepEqual(core.view(refused, '.'), { error: message });
});

test('the view shows what the building choice still offers at the limits', () => {
    const twoTowers = JSON.stringify({ buildings: { tower: [0, 0, 0, 0, 1, 0, 0], magicTower: [0, 1, 0, 0, 0, 0, 0] } });
    const view = core.view(twoTowers, '.');
    assert.deepEqual(view.buildingChoices, { fortification: true, towers: false, preselectedKind: 1 });
    assert.deepEqual(view.places.map(place => [place.kind, place.level, place.count]), [[3, 2, 1], [2, 5, 1]]);
    const refusedTower = command(twoTowers, { command: 'addBuilding', kind: 2, level: 1 });
    assert.deepEqual(refusedTower.battle.buildings.tower, [0, 0, 0, 0, 1, 0, 0]);
});

test('the waves keep the battle fought and prepare the next from its survivors', () => {
    const waves = new core.Waves();
    assert.deepEqual(waves.buttons(), { number: 1, next: false, previous: false });
    const fought = waves.fight(minimal);
    assert.equal(fought.report, core.fight(minimal).report);
    assert.deepEqual(fought.waves, { number: 1, next: true, previous: false });
    const result = JSON.parse(fought.json);
    const next = waves.next(minimal, 2);
    assert.deepEqual(next.battle.defender.counts, result.survivors.defender.map(Math.ceil));
    assert.deepEqual(next.waves, { number: 2, next: false, previous: true });
    assert.deepEqual(waves.next(minimal, 2), { error: 'следующей волны нет' });
    assert.deepEqual(waves.reset(), { number: 1, next: false, previous: false });
    waves.delete();
});

test('each command names its undo step as the window names the same change', () => {
    const steps = core.catalogue().steps;
    assert.equal(core.catalogue().undoStepCount, 200);
    const cases = [
        [{ command: 'faction', side: 'defender', value: 4 }, steps.faction, 'фракция'],
        [{ command: 'cycleLevel', side: 'attacker', slot: 2 }, steps.level, 'уровень'],
        [{ command: 'allLevels', side: 'attacker' }, steps.level, 'уровень'],
        [{ command: 'resetCounts', side: 'attacker' }, steps.resetCounts, 'обнуление численности'],
        [{ command: 'resetArmy', side: 'attacker' }, steps.resetArmy, 'сброс всей армии с магией'],
        [{ command: 'retreat', side: 'attacker', text: '40' }, steps.retreat, 'отступать при потерях'],
        [{ command: 'exact', side: 'attacker' }, steps.exactValues, 'точные значения'],
        [{ command: 'addBuilding', kind: 2, level: 3 }, steps.buildings, 'постройки'],
        [{ command: 'specialisation', value: 1 }, steps.specialisation, 'защитник'],
        [{ command: 'resetAllSettings' }, steps.settings, 'параметры'],
        [{ command: 'complete' }, '', ''],
    ];
    for (const [fields, fromCatalogue, name] of cases) {
        assert.equal(command(minimal, fields).step, name, JSON.stringify(fields));
        assert.equal(fromCatalogue, name);
    }
    assert.equal(steps.count, 'численность');
    assert.equal(steps.fight, 'расчет боя');
});
