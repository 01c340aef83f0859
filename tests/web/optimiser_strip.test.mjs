// The optimiser strip as a player meets it: while a run goes on, the battle it started on stays
// as it was (a file loaded meanwhile is refused with a message, the other side's optimiser and
// the waves' "1" too), so its result lands on its own battle; its progress shows in the strip
// that started it, on a phone's screen beside the button, and ends saying how the run ended.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { battleOf, openPage, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { nativeCli, readText, scratchFile, sourceDir } from './support.mjs';
import { openPhone, tap } from './touch_support.mjs';

await startBrowserTests();

const longSearch = join(sourceDir, 'benchmarks', 'data', 'long-attacker-optimisation.json');
const fortress = join(sourceDir, 'examples', 'knight-storms-elf-fortress.json');

// Opens `path` through "загрузить бой…" and its file chooser, as a player does.
async function openBattleFile(page, path) {
    const [chooser] = await Promise.all([
        page.waitForFileChooser(),
        page.evaluate(() => [...document.querySelectorAll('#file-buttons button')]
            .find(button => button.textContent === 'загрузить бой…').click()),
    ]);
    await chooser.accept([path]);
}

const waitForProgress = (page, side) => page.waitForFunction(
    name => document.getElementById(`${name}-progress`).textContent.startsWith('проход'), { timeout: 30000 }, side);
const waitForEnd = (page, side) => page.waitForFunction(
    name => document.getElementById(`optimise-${name}`).textContent === 'оптимизировать', { timeout: 120000 }, side);

test('a battle file opened while the optimiser runs is refused, and the result lands on the battle it started on', async () => {
    const page = await openPage();
    await openBattleFile(page, longSearch);
    await page.waitForFunction(() => document.getElementById('attacker-count-1').value === '9543482');
    const started = await battleOf(page);
    // A search of nearly two million battles: it runs for seconds.
    await page.select('#attacker-step', '10');
    await page.click('#optimise-attacker');
    await waitForProgress(page, 'attacker');
    await openBattleFile(page, fortress);
    await page.waitForFunction(() => document.getElementById('error').textContent !== '');
    assert.match(await textOf(page, 'error'), /^Идёт оптимизация атакующего: до её конца бой не меняется/);
    assert.deepEqual(await battleOf(page), started);
    // A link opened meanwhile is refused as well, and a raw edit stays in its field.
    await page.evaluate(fragment => { location.hash = fragment; }, shareLink(readText('examples', 'minimal.json')));
    await page.waitForFunction(() => location.hash.startsWith('#b='));
    await page.$eval('#raw-json', details => { details.open = true; });
    await page.$eval('#battle', area => { area.value = area.value.replace('"terrain": 4', '"terrain": 5'); });
    await page.click('#fight');
    assert.match(await page.$eval('#battle', area => area.value), /"terrain": 5/);
    assert.match(await textOf(page, 'error'), /^Идёт оптимизация атакующего/);
    await waitForEnd(page, 'attacker');
    const native = JSON.parse(nativeCli('optimise', longSearch, '--side', 'attacker', '--step', '10', '--json'));
    // The result is fought on its own battle; the raw edit made meanwhile still waits in its
    // field, as it does through any change of the form, until it is given up.
    const optimised = structuredClone(started);
    optimised.attacker.counts = native.counts;
    assert.equal(await textOf(page, 'report'), nativeCli('battle', scratchFile(JSON.stringify(optimised))));
    assert.equal(await page.$eval('#raw-edit', note => note.hidden), false);
    assert.match(await page.$eval('#battle', area => area.value), /"terrain": 5/);
    await page.click('#raw-discard');
    assert.deepEqual((await battleOf(page)).attacker.counts, native.counts);
    assert.equal((await battleOf(page)).defender.faction, started.defender.faction);
    // Once it has ended the file opens.
    await openBattleFile(page, fortress);
    await page.waitForFunction(() => document.getElementById('attacker-count-1').value === '2000');
    assert.deepEqual((await battleOf(page)).defender.counts, JSON.parse(readText('examples', 'knight-storms-elf-fortress.json')).defender.counts);
});

// Starts a long attacker search on step 10 and waits until it shows progress.
async function startAttackersRun(page) {
    await page.select('#attacker-step', '10');
    await page.click('#optimise-attacker');
    await waitForProgress(page, 'attacker');
}

test('the other side\'s optimiser started during a run is refused with a message and the run goes on until cancelled', async () => {
    const page = await openPage();
    await openBattleFile(page, longSearch);
    await page.waitForFunction(() => document.getElementById('attacker-count-1').value === '9543482');
    await startAttackersRun(page);
    await page.click('#optimise-defender');
    assert.match(await textOf(page, 'error'), /^Идёт оптимизация атакующего/);
    assert.equal(await textOf(page, 'optimise-attacker'), 'отмена');
    assert.equal(await textOf(page, 'optimise-defender'), 'оптимизировать');
    await page.click('#optimise-attacker');
    assert.equal(await textOf(page, 'attacker-progress'), 'отменено: численность осталась как была');
});

test('the waves\' count is not started again while a run goes on: the run keeps the wave it started on', async () => {
    const page = await openPage();
    await openBattleFile(page, longSearch);
    await page.waitForFunction(() => document.getElementById('attacker-count-1').value === '9543482');
    await page.click('#wave-next');
    assert.equal(await textOf(page, 'wave-reset'), '2');
    await startAttackersRun(page);
    await page.click('#wave-reset');
    assert.match(await textOf(page, 'error'), /^Идёт оптимизация атакующего/);
    assert.equal(await textOf(page, 'wave-reset'), '2');
    await page.click('#optimise-attacker');
    assert.equal(await textOf(page, 'wave-reset'), '2');
});

test('on a phone the progress shows in the strip beside its button and a new run never shows the last one\'s end', async () => {
    const page = await openPhone();
    await tap(page, '#optimise-defender');
    await waitForEnd(page, 'defender');
    const ended = await textOf(page, 'defender-progress');
    assert.match(ended, /^готово: боёв \d+$/);
    const place = await page.evaluate(() => {
        const button = document.getElementById('optimise-defender').getBoundingClientRect();
        const progress = document.getElementById('defender-progress');
        const box = progress.getBoundingClientRect();
        return { inStrip: progress.closest('#defender-optimiser') !== null, below: box.top - button.bottom,
                 onScreen: box.top >= 0 && box.bottom <= innerHeight };
    });
    assert.ok(place.inStrip);
    assert.ok(place.below < 200, `${place.below} px below the button`);
    assert.ok(place.onScreen);
    // The caption right after the press, read in the press itself.
    await page.$eval('#optimise-defender', button => button.addEventListener('click', () => {
        button.dataset.progressAfterPress = document.getElementById('defender-progress').textContent;
    }, { once: true }));
    await tap(page, '#optimise-defender');
    assert.equal(await page.$eval('#optimise-defender', button => button.dataset.progressAfterPress), 'поиск начат');
    await waitForEnd(page, 'defender');
});
