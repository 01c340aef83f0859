// The web core's "Что если" bindings against the native CLI: every input the page is offered is
// one `torvik-battle sweep` takes, a block of rows holds the CLI's cells for those rows, and a
// refused axis gets the CLI's own message.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadCore, nativeCli, nativeCliRun, readText, scratchFile } from './support.mjs';

const core = await loadCore();
const example = readText('examples', 'knight-storms-elf-fortress.json');
const path = scratchFile(example);

test('every input offered is one the CLI sweeps, from its value to its value', () => {
    const { inputs } = core.sweepInputs(example);
    assert.ok(inputs.some(input => input.key === 'attacker.magic[0].amount'), 'the attacker\'s magic entry is offered');
    for (const input of inputs) {
        const json = JSON.parse(nativeCli('sweep', path, '--x', `${input.key}=${input.value}:${input.value}`, '--json'));
        assert.equal(json.cells[0].inputs[input.key], input.value, input.key);
    }
});

test('a block of rows holds the CLI\'s cells of those rows', () => {
    const specs = ['attacker.counts[3]=0:2000:500', 'specialisation=0:3:1'];
    const cells = JSON.parse(nativeCli('sweep', path, '--x', specs[0], '--y', specs[1], '--json')).cells;
    const block = Array.from(core.sweepBlock(example, specs, 1, 2).cells);
    const expected = cells.slice(5, 15).flatMap(cell => [cell.outcome.attacker, cell.outcome.defender, cell.lossValue.attacker,
        cell.lossValue.defender, cell.armyValue.attacker, cell.armyValue.defender, cell.rounds]);
    assert.deepEqual(block, expected);
});

test('a refused axis gets the CLI\'s message', () => {
    for (const specs of [['defender.retreat=0:100:5'], ['attacker.counts[3]=0:10:0'], ['attacker.counts[3]=0:100000'],
                         ['attacker.counts[3]=0:10', 'attacker.counts[3]=0:10'], ['attacker.count[3]=0:10']]) {
        const run = nativeCliRun('sweep', path, ...specs.flatMap((axisText, index) => [index === 0 ? '--x' : '--y', axisText]));
        assert.equal(run.status, 2, specs.join(' '));
        const message = run.stderr.trim().replace(/^torvik-battle: (sweep|--x|--y): /, '');
        assert.equal(core.sweepCheck(example, specs).error, message);
    }
});
