// Army value and upkeep, and the unit hints, from the WebAssembly core agree with what the
// native CLI reads and judges for the same battles.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { battleGenerator } from './battle_generator.mjs';
import { loadCore, nativeBattle, nativeCli, readText, scratchFile } from './support.mjs';

const core = await loadCore();
const wholeValue = text => Number(text.replace(/'/g, ''));
// Money figures are weighed rounded to the nearest, halves to even.
const roundHalfEven = x => (x % 1 === 0.5 && Math.floor(x) % 2 === 0 ? Math.floor(x) : Math.round(x));

test('the cost fields hold the army values the CLI battle reads', () => {
    const nextBattle = battleGenerator(31);
    for (let i = 0; i < 30; ++i) {
        const text = JSON.stringify(nextBattle());
        const native = nativeBattle(scratchFile(text), '--json');
        if (native.stdout === undefined) continue;
        const costs = core.costs(text);
        const { armyValue } = JSON.parse(native.stdout);
        assert.equal(wholeValue(costs.attacker.costText), armyValue.attacker, text);
        assert.equal(wholeValue(costs.defender.costText), armyValue.defender, text);
        assert.equal(wholeValue(costs.attacker.upkeepText), Math.ceil(costs.attacker.upkeep));
    }
});

test('the upkeep is the one the optimiser weighs for the optimised army', () => {
    const battle = JSON.parse(readText('examples', 'knight-storms-elf-fortress.json'));
    for (const side of ['attacker', 'defender']) {
        battle[side].upkeepLevel = 3;
        const path = scratchFile(JSON.stringify(battle));
        const optimised = JSON.parse(nativeCli('optimise', path, '--side', side, '--step', '100', '--json'));
        const withOptimisedCounts = structuredClone(battle);
        withOptimisedCounts[side].counts = optimised.counts;
        const cost = core.costs(JSON.stringify(withOptimisedCounts))[side];
        assert.equal(roundHalfEven(cost.upkeep), optimised.scores.ownUpkeep);
        assert.equal(roundHalfEven(cost.cost), optimised.scores.ownCost);
    }
});

test('hints name each slot figures with the chosen decimal separator, and refusals say why', () => {
    const text = readText('examples', 'exact-attack.json');
    const dot = core.hints(text, '.');
    const comma = core.hints(text, ',');
    assert.equal(dot.attacker.length, 8);
    assert.equal(dot.defender.length, 8);
    assert.equal(dot.places.length, 9);
    // The attacker's exact warrior attack 12.5 is shown in the warrior's hint.
    assert.match(dot.attacker[1], /12\.5/);
    assert.match(comma.attacker[1], /12,5/);
    assert.equal(comma.attacker[1].replace(/,/g, '.'), dot.attacker[1].replace(/,/g, '.'));
    assert.ok(dot.attacker[1].includes('\n\r'));
    assert.equal(core.hints('{"terrain": 3.0}', '.').error, 'terrain: ожидалось целое число от 0 до 8, найдено: 3.0');
    assert.equal(core.costs('{"terrain": 3.0}').error, 'terrain: ожидалось целое число от 0 до 8, найдено: 3.0');
});
