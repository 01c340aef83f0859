// Measures what writing the page's undo steps out for storage costs (UndoSteps.saved(), called
// once a run of changes pauses): 200 steps, every other one fought, of the fortress example and
// of the same battle with both magic lists full; the median of 7 rounds of 5 writes each.
// Usage: TORVIK_WEB_BUILD=build/web node --no-experimental-fetch benchmarks/web/undo_saving.mjs
import { loadCore, readText } from '../../tests/web/support.mjs';

const core = await loadCore();
const fortress = readText('examples', 'knight-storms-elf-fortress.json');
const fullMagic = JSON.parse(fortress);
for (const side of ['attacker', 'defender']) {
    fullMagic[side].magic = Array.from({ length: 100 }, (_, entry) => ({
        terrain: 0, target: 1, unitClass: entry % 9, stat: 1 + entry % 3, negative: 0, amount: 1 + entry % 20, absolute: 0,
    }));
}

function fullSteps(text) {
    const waves = new core.Waves();
    const steps = new core.UndoSteps(waves);
    steps.start(text, '', false);
    for (let step = 1; step <= 200; ++step) {
        const battle = JSON.parse(text);
        battle.attacker.counts[1] = 1000 + step;
        const changed = JSON.stringify(battle, null, 2);
        steps.record(changed, step % 2 === 1 ? waves.fight(changed).report : '', false, 'численность', '');
    }
    return steps;
}

const cases = [['fortress example', fortress], ['both magic lists full', JSON.stringify(fullMagic)]]
    .map(([name, text]) => ({ name, steps: fullSteps(text), times: [] }));
for (let round = 0; round < 7; ++round) {
    for (const measured of cases) {
        const start = performance.now();
        for (let write = 0; write < 5; ++write) measured.steps.saved();
        measured.times.push((performance.now() - start) / 5);
    }
}
for (const { name, steps, times } of cases) {
    const median = [...times].sort((a, b) => a - b)[3];
    console.log(`${name}: 200 steps written out in ${median.toFixed(1)} ms (${(steps.saved().length / 1024).toFixed(0)} KiB of text)`);
}
