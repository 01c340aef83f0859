// The deep search in the WebAssembly core, as the page spreads it over workers: each start run
// alone (in any order, by any core instance) and the results combined by the core give the
// native CLI's `optimise --deep` counts, battles and report; so does one core running it whole.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { battleGenerator } from './battle_generator.mjs';
import { loadCore, nativeCli, scratchFile } from './support.mjs';

const cores = [await loadCore(), await loadCore()];

function cliArguments(options) {
    const args = ['--side', options.side, '--step', String(options.step), '--deep', String(options.deepStarts)];
    if (options.minimum !== undefined) args.push('--minimum', String(options.minimum));
    if (options.minimiseUpkeep === false) args.push('--no-min-upkeep');
    return args;
}

// Starts handed out in turn to the cores, the last first, as workers finishing in any order would.
function spreadOver(text, options) {
    const starts = new Array(options.deepStarts).fill(null);
    for (let index = options.deepStarts - 1; index >= 0; --index) {
        starts[index] = cores[index % cores.length].deepStart(text, options, index);
        assert.equal(starts[index].error, undefined, starts[index].error);
        assert.ok(starts[index].finished);
    }
    return cores[0].deepSearch(text, options, starts, cores.length);
}

test('a deep search spread over core instances gives the CLI\'s --deep answer, battles and report', () => {
    const nextBattle = battleGenerator(222);
    let compared = 0;
    for (let i = 0; compared < 6 && i < 30; ++i) {
        const text = JSON.stringify(nextBattle());
        if (cores[0].validate(text).error !== undefined) continue;
        const options = { side: i % 2 ? 'defender' : 'attacker', step: 100, deepStarts: 5 + (i % 4),
                          ...(i % 3 === 0 ? { minimum: 30, minimiseUpkeep: false } : {}) };
        const path = scratchFile(text);
        const label = `battle ${i} ${JSON.stringify(options)}`;
        const spread = spreadOver(text, options);
        assert.equal(spread.error, undefined, label);
        assert.equal(spread.text, nativeCli('optimise', path, ...cliArguments(options)), label);
        const json = nativeCli('optimise', path, ...cliArguments(options), '--json');
        assert.equal(spread.json, json, label);
        assert.equal(spread.battles, JSON.parse(json).battles, label);
        assert.deepEqual(spread.counts, JSON.parse(json).counts, label);
        assert.equal(spread.deepWinner, JSON.parse(json).deep.winner, label);
        assert.equal(cores[1].optimise(text, options).text, spread.text, label);
        ++compared;
    }
    assert.equal(compared, 6);
});

test('a start reports how it stands, and the page\'s line sums the starts by the core\'s rule', () => {
    const text = JSON.stringify(battleGenerator(5)());
    const options = { side: 'attacker', step: 10, deepStarts: 3 };
    const seen = [];
    const first = cores[0].deepStart(text, { ...options, progressEvery: 10, onProgress: report => { seen.push(report); } }, 0);
    assert.ok(seen.length > 0);
    assert.deepEqual(seen.map(report => report.battles), seen.map((_, i) => (i + 1) * 10));
    assert.equal(typeof seen[0].scores.enemyLoss, 'number');
    const second = cores[1].deepStart(text, options, 1);
    const line = cores[0].deepProgress(options, [first, second, null], 2, 100);
    const combined = cores[0].deepSearch(text, options, [first, second, cores[0].deepStart(text, options, 2)], 2);
    assert.match(line, /^глубокий поиск, стартов пройдено 2 из 3, проход 2 \(шаг 100\): боёв /);
    assert.ok(line.includes(`боёв ${(first.battles + second.battles).toLocaleString('en').replaceAll(',', "'")}`), line);
    assert.ok(combined.text.startsWith('counts: '));
});

test('a refused battle, step or start number is said so', () => {
    assert.match(cores[0].deepStart('{"terrain": 3.0}', { side: 'attacker', step: 100 }, 0).error, /terrain|террайн|местност/i);
    assert.equal(cores[0].deepStart(JSON.stringify(battleGenerator(5)()), { side: 'attacker', step: 7 }, 0).error,
                 'шаг оптимизации должен быть 1, 10, 100, 1000 или 10000');
    assert.match(cores[0].deepStart(JSON.stringify(battleGenerator(5)()), { side: 'attacker', step: 100 }, -1).error,
                 /^номер старта/);
});

test('the number of starts typed is read by the core\'s rule: taken whole, or refused with the number in force', () => {
    assert.deepEqual(cores[0].deepStartsValue('40', 16), { starts: 40, refusal: '' });
    assert.deepEqual(cores[0].deepStartsValue('1024', 16), { starts: 1024, refusal: '' });
    assert.deepEqual(cores[0].deepStartsValue('1025', 16),
                     { starts: 16, refusal: '«1025» не принято: стартов может быть от 1 до 1024; действует 16.' });
    assert.deepEqual(cores[0].deepStartsValue('', 5), { starts: 5, refusal: 'нужно число стартов; действует 5.' });
    assert.equal(cores[0].deepStartsValue('1 000', 7).starts, 7);
});
