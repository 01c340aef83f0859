// Over many generated battles the WebAssembly core prints exactly what the native CLI prints:
// the report, the --json result, and for a refused file the same message.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { battleGenerator, seededRandom } from './battle_generator.mjs';
import { loadCore, nativeBattle, scratchFile } from './support.mjs';

const core = await loadCore();
const battleCount = Number(process.env.TORVIK_WEB_BATTLES ?? 150);

test(`${battleCount} generated battles give the CLI's report and JSON byte for byte`, () => {
    const nextBattle = battleGenerator(20261215);
    let fought = 0;
    for (let i = 0; i < battleCount; ++i) {
        const text = JSON.stringify(nextBattle(), null, 1);
        const path = scratchFile(text);
        const native = nativeBattle(path);
        const output = core.fight(text);
        if (native.stdout === undefined) {
            assert.equal(`${path}: ${output.error}\n`, native.stderr, text);
            continue;
        }
        ++fought;
        assert.equal(output.report, native.stdout, text);
        assert.equal(output.json, nativeBattle(path, '--json').stdout, text);
    }
    // The generator keeps within the format, so nearly every battle is fought.
    assert.ok(fought > battleCount * 0.9, `only ${fought} of ${battleCount} battles were fought`);
});

// One value of a valid battle made wrong, in the ways a hand-edited file goes wrong.
const breakages = [
    battle => { battle.terrain = 9; },
    battle => { battle.attacker.counts[3] = 12000000; },
    battle => { battle.defender.levels = [1, 2, 3]; },
    battle => { battle.attacker.retreat = 49.5; },
    battle => { battle.buildings.tower = [2, 1, 0, 0, 0, 0, 0]; },
    battle => { battle.pearlDefence = 1; },
    battle => { battle.defender.magic = [{ terrain: 0 }]; },
    battle => { battle.attacker.count = []; },
    battle => { battle.settings = { rules: [3, 1, 1, 1, 1, 1, 1, 1, 1, 1] }; },
];

test('refused generated battles give the CLI message', () => {
    const nextBattle = battleGenerator(7);
    const random = seededRandom(11);
    for (let i = 0; i < 40; ++i) {
        const battle = nextBattle();
        breakages[Math.floor(random() * breakages.length)](battle);
        const text = JSON.stringify(battle);
        const path = scratchFile(text);
        const native = nativeBattle(path);
        assert.equal(native.status, 2, text);
        assert.equal(core.validate(text).error, core.fight(text).error);
        assert.equal(`${path}: ${core.validate(text).error}\n`, native.stderr, text);
    }
    const syntax = '{"terrain": tru';
    const path = scratchFile(syntax);
    assert.match(core.validate(syntax).error, /^ошибка JSON/);
    assert.equal(`${path}: ${core.validate(syntax).error}\n`, nativeBattle(path).stderr);
});
