// The optimiser in the WebAssembly core finds the same counts after the same number of
// battles as the native CLI, prints the same, reports progress and can be cancelled.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { join } from 'node:path';
import { battleGenerator } from './battle_generator.mjs';
import { jsonFiles, loadCore, nativeCli, readText, scratchFile, sourceDir } from './support.mjs';

const core = await loadCore();

function cliArguments(options) {
    const args = ['--side', options.side, '--step', String(options.step)];
    if (options.minimum !== undefined) args.push('--minimum', String(options.minimum));
    if (options.minimiseLosses === false) args.push('--no-min-losses');
    if (options.minimiseUpkeep === false) args.push('--no-min-upkeep');
    return args;
}

function assertSameAsCli(path, text, options) {
    const output = core.optimise(text, options);
    assert.equal(output.error, undefined, `${path} ${JSON.stringify(options)}`);
    assert.equal(output.text, nativeCli('optimise', path, ...cliArguments(options)), JSON.stringify(options));
    const json = nativeCli('optimise', path, ...cliArguments(options), '--json');
    assert.equal(output.json, json, JSON.stringify(options));
    assert.equal(output.battles, JSON.parse(json).battles);
    assert.deepEqual(output.counts, JSON.parse(json).counts);
}

const files = [
    ...jsonFiles('examples').filter(name => !readText('examples', name).includes('File"')).map(name => ['examples', name]),
    ...jsonFiles('benchmarks', 'data').map(name => ['benchmarks', 'data', name]),
];
// Each file with both sides and a few of the search's options in turn.
const optionSets = [
    { step: 100 }, { step: 10, minimiseUpkeep: false }, { step: 1000, minimum: 50 },
    { step: 100, minimiseLosses: false }, { step: 1 },
];

files.forEach((parts, index) => {
    for (const side of ['attacker', 'defender']) {
        const options = { side, ...optionSets[(index * 2 + (side === 'defender' ? 1 : 0)) % optionSets.length] };
        test(`optimising the ${side} of ${parts.at(-1)} gives the CLI's counts, battles and report`, () => {
            assertSameAsCli(join(sourceDir, ...parts), readText(...parts), options);
        });
    }
});

test('optimising generated battles gives the CLI counts, battles and report', () => {
    const nextBattle = battleGenerator(99);
    for (let i = 0; i < 12; ++i) {
        const text = JSON.stringify(nextBattle());
        if (core.validate(text).error !== undefined) continue;
        assertSameAsCli(scratchFile(text), text, { side: i % 2 ? 'defender' : 'attacker', step: 100 });
    }
});

const fortress = readText('examples', 'knight-storms-elf-fortress.json');

test('progress is reported every given number of candidates, counting up', () => {
    const seen = [];
    const output = core.optimise(fortress, {
        side: 'defender', step: 10, progressEvery: 50,
        onProgress: progress => { seen.push([progress.battles, progress.pass, progress]); return true; },
    });
    assert.equal(output.cancelled, false);
    assert.ok(seen.length > 2);
    seen.forEach(([battles], i) => assert.equal(battles, (i + 1) * 50));
    assert.ok(seen.at(-1)[0] <= output.battles);
    seen.forEach(([, pass], i) => assert.ok(pass >= 1 && pass <= 5 && (i === 0 || pass >= seen[i - 1][1])));
    const last = seen.at(-1)[2];
    assert.ok([10000, 1000, 100, 10].includes(last.passStep));
    assert.ok(last.enemyLoss > 0 && last.enemyLoss <= JSON.parse(output.json).scores.enemyLoss);
    assert.match(last.text, new RegExp(`^проход ${last.pass} \\(шаг [0-9']+\\): боёв [0-9']+, потери врага [0-9']+$`));
});

test('a progress call returning false cancels the search and keeps the entered counts', () => {
    const output = core.optimise(fortress, { side: 'defender', step: 10, progressEvery: 30, onProgress: () => false });
    assert.equal(output.cancelled, true);
    assert.equal(output.battles, 30);
    assert.deepEqual(output.counts, JSON.parse(fortress).defender.counts);
    assert.equal(output.text, '');
});

test('a step the search cannot end on is refused', () => {
    assert.equal(core.optimise(fortress, { side: 'attacker', step: 7 }).error,
                 'шаг оптимизации должен быть 1, 10, 100, 1000 или 10000');
});

test('a refused battle file gives the reader message', () => {
    assert.equal(core.optimise('{"terrain": 3.0}', { side: 'attacker', step: 100 }).error,
                 'terrain: ожидалось целое число от 0 до 8, найдено: 3.0');
});
