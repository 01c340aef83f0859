// "глубокий поиск" on the page: the starts run in several workers, as many as the browser says
// it has cores, and the answer and battles are the native CLI's `optimise --deep 16`, the same
// with one worker as with three; a cancelled deep search leaves the counts as they were.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { battleOf, openBattle, pretendCores, startBrowserTests, textOf } from './browser_support.mjs';
import { nativeCli, readText, scratchFile } from './support.mjs';

await startBrowserTests();

// A battle where a start other than the entered counts finds the best army.
const small = JSON.stringify({
    terrain: 6,
    attacker: { faction: 1, counts: [500, 400, 200, 0, 90, 0, 300, 0], retreat: 90 },
    defender: { faction: 3, counts: [0, 0, 150, 0, 40, 0, 0, 0], retreat: 90 },
});

// The page opened on `text` with the browser saying it has `cores` cores; the workers it makes
// are counted.
async function openWithCores(text, cores) {
    return pretendCores(await openBattle(text), cores);
}

const waitForEnd = (page, side) => page.waitForFunction(
    name => document.getElementById(`optimise-${name}`).textContent === 'оптимизировать', { timeout: 120000 }, side);

// "глубокий поиск" clicked, the step chosen and "оптимизировать" pressed; what the page ends with.
async function deepSearch(page, side, step) {
    await page.select(`#${side}-step`, String(step));
    await page.click(`#${side}-deep-search`);
    assert.equal(await page.$eval(`#${side}-deep-search`, box => box.checked), true);
    await page.click(`#optimise-${side}`);
    await waitForEnd(page, side);
    return {
        counts: (await battleOf(page))[side].counts,
        ended: await textOf(page, `${side}-progress`),
        report: await textOf(page, 'report'),
        workers: await page.evaluate(() => window.workersMade),
    };
}

for (const [side, step] of [['attacker', 100], ['defender', 10]]) {
    test(`the ${side}'s deep search gives the CLI's --deep 16 counts and battles, with one worker as with three`, async () => {
        const native = JSON.parse(nativeCli('optimise', scratchFile(small), '--side', side, '--step', String(step),
                                            '--deep', '16', '--json'));
        const three = await deepSearch(await openWithCores(small, 3), side, step);
        assert.equal(three.workers, 3);
        assert.deepEqual(three.counts, native.counts);
        assert.equal(three.ended, `готово: боёв ${native.battles}, лучшая армия найдена из старта ${native.deep.winner + 1}`);
        const one = await deepSearch(await openWithCores(small, 1), side, step);
        assert.equal(one.workers, 1);
        assert.deepEqual(one, { ...three, workers: 1 });
        assert.ok(one.report.startsWith('Расчет боя'));
    });
}

test('the attacker\'s small battle needs the deep search: the classic answer differs', () => {
    const classic = JSON.parse(nativeCli('optimise', scratchFile(small), '--side', 'attacker', '--step', '100', '--json'));
    const deep = JSON.parse(nativeCli('optimise', scratchFile(small), '--side', 'attacker', '--step', '100', '--deep', '16', '--json'));
    assert.notDeepEqual(classic.counts, deep.counts);
    assert.ok(deep.deep.winner > 0);
});

test('a deep search shows how many starts are done and, cancelled, leaves the counts as they were', async () => {
    const long = readText('benchmarks', 'data', 'long-attacker-optimisation.json');
    const page = await openWithCores(long, 4);
    const before = await battleOf(page);
    await page.select('#attacker-step', '1');
    await page.click('#attacker-deep-search');
    await page.click('#optimise-attacker');
    await page.waitForFunction(() => document.getElementById('attacker-progress').textContent.startsWith('глубокий поиск'),
                               { timeout: 30000 });
    assert.match(await textOf(page, 'attacker-progress'), /^глубокий поиск, стартов пройдено 0 из 16, проход \d/);
    assert.equal(await page.evaluate(() => window.workersMade), 4);
    await page.click('#optimise-attacker');
    assert.equal(await textOf(page, 'attacker-progress'), 'отменено: численность осталась как была');
    assert.deepEqual(await battleOf(page), before);
    assert.equal(await textOf(page, 'optimise-attacker'), 'оптимизировать');
});
