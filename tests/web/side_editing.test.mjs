// The core's changes to one side of a battle file, as the page's magic editor and file buttons
// ask for them under Node: each reads only its side, refuses with a message that names what is
// wrong, and gives the side back as the battle file writer writes it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadCore, readText } from './support.mjs';

const core = await loadCore();
const fields = (values = {}) => ({
    weapon: 0, weaponLevel: 0, trojanHorse: 0, fortificationLoss: '0', magicTowerChange: '0', towerChange: '0',
    perRound: '0', ...values,
});

test('a change to one side goes through while the other side holds a refused value', () => {
    const battle = JSON.stringify({ attacker: { counts: [0, 12000000, 0, 0, 0, 0, 0, 0] }, defender: {} });
    assert.match(core.validate(battle).error, /^attacker\.counts\[1\]/);
    const changed = core.addMagic(battle, 'defender', core.magicStartRow());
    assert.equal(changed.error, undefined);
    assert.deepEqual(JSON.parse(changed.side).magic,
                     [{ terrain: 0, target: 1, unitClass: 0, stat: 1, negative: 0, amount: 5, absolute: 0 }]);
    assert.match(core.addMagic(battle, 'attacker', core.magicStartRow()).error, /^attacker\.counts\[1\]/);
});

test('siege fields: an empty edit counts as 0 and a text that is no number is refused by name', () => {
    const cases = [
        { values: { perRound: '' }, siege: { perRound: 0 } },
        { values: { towerChange: '9999', perRound: '99999' }, siege: { towerChange: 9999, perRound: 99999 } },
        { values: { magicTowerChange: '10000' }, error: '"маг. башен": нужно целое число от 0 до 9999.' },
        { values: { perRound: '1e3' }, error: '"в каждом раунде": нужно целое число от 0 до 99999.' },
        { values: { fortificationLoss: '-5' }, error: '"потери на укреплениях": нужно целое число от 0 до 9999.' },
        { values: { trojanHorse: 6 }, error: 'Уровень орудия и троянского коня: от 0 до 5.' },
    ];
    const zero = JSON.parse(core.storeSiege('{}', 'attacker', fields()).side).siege;
    for (const { values, siege, error } of cases) {
        const stored = core.storeSiege('{}', 'attacker', fields(values));
        if (error !== undefined) {
            assert.equal(stored.error, error, JSON.stringify(values));
        } else {
            assert.deepEqual(JSON.parse(stored.side).siege, { ...zero, ...siege });
        }
    }
});

test('the defender keeps a catapult it was given until it chooses, and choosing ends on the ballista', () => {
    const given = JSON.stringify({ defender: { siege: { weapon: 0, weaponLevel: 2 } } });
    const weapon = (battle, index) => {
        const stored = core.storeSiege(battle, 'defender', fields({ weapon: index, weaponLevel: 2, perRound: '7' }));
        return JSON.parse(stored.side).siege.weapon;
    };
    assert.equal(weapon(given, 0), 0);
    assert.equal(weapon(given, 1), 1);
    assert.equal(weapon('{}', 0), 1);
    assert.equal(JSON.parse(core.storeSiege('{}', 'attacker', fields({ weapon: 0 })).side).siege.weapon, 0);
});

test('a line outside the list is refused for editing and removing', () => {
    const battle = readText('examples', 'knight-storms-elf-fortress.json');
    const entries = JSON.parse(battle).attacker.magic;
    const count = entries.length;
    for (const index of [-1, count]) {
        assert.equal(core.removeMagic(battle, 'attacker', index).error, `В списке нет строки ${index + 1}.`);
        assert.equal(core.takeMagic(battle, 'attacker', index).error, `В списке нет строки ${index + 1}.`);
    }
    // Taken out and applied again, the first entry comes back unchanged at the end.
    const taken = core.takeMagic(battle, 'attacker', 0);
    assert.deepEqual(JSON.parse(taken.side).magic, entries.slice(1));
    const again = core.addMagic(JSON.stringify({ attacker: JSON.parse(taken.side) }), 'attacker', taken.row);
    assert.deepEqual(JSON.parse(again.side).magic, [...entries.slice(1), entries[0]]);
});

test('an army file saved from one side loads into the other as the same army', () => {
    const battle = readText('examples', 'monsters.json');
    const saved = core.saveArmyFile(battle, 'defender');
    const loaded = JSON.parse(core.loadArmyFile(battle, 'attacker', saved.bytes, 'army.txt').side);
    const defender = JSON.parse(core.loadArmyFile(battle, 'defender', saved.bytes, 'army.txt').side);
    for (const key of ['faction', 'monsterLevel', 'counts', 'levels']) assert.deepEqual(loaded[key], defender[key], key);
});
