// The counts an optimiser run started from, which its "<" brings back, belong to the battle it
// ran on: once another battle is on show (a wave stepped to, a step undone, a fought battle put
// back, a file or a link opened) or other counts ("обнулить", a cell of "Что если"), "<" offers
// nothing, and the next run searches the counts on show, never more. A run started while "<" offers them starts from them, and cancelled it
// leaves the counts on show and the steps as they were; "<" pressed or a count typed during it
// changes nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { battleOf, openBattle, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { readText, scratchFile } from './support.mjs';
import { openPhone, tap } from './touch_support.mjs';

await startBrowserTests();

// 150 warriors against a host that outlives them; a run from 4000 finds many more.
const few = JSON.stringify({
    attacker: { faction: 1, counts: [0, 150, 0, 0, 0, 0, 0, 0] },
    defender: { faction: 3, counts: [0, 20000, 0, 0, 0, 0, 0, 0] },
});
const fewCounts = JSON.parse(few).attacker.counts;

const waitForEnd = page => page.waitForFunction(
    () => document.getElementById('optimise-attacker').textContent === 'оптимизировать', { timeout: 120000 });

async function typeCount(page, press, slot, typed) {
    await press(page, `#attacker-count-${slot}`);
    await page.keyboard.type(typed);
    await press(page, 'h1');
}

// Optimises the attacker from 4000 warriors on the battle on show; its result is on show.
async function optimiseMany(page, press) {
    await typeCount(page, press, 2, '4000');
    await press(page, '#optimise-attacker');
    await waitForEnd(page);
    assert.ok((await battleOf(page)).attacker.counts[1] > 150);
    assert.equal(await page.$eval('#attacker-restore', button => button.disabled), false);
}

async function openBattleFile(page, text) {
    const [chooser] = await Promise.all([
        page.waitForFileChooser(),
        page.evaluate(() => [...document.querySelectorAll('#file-buttons button')]
            .find(button => button.textContent === 'загрузить бой…').click()),
    ]);
    await chooser.accept([scratchFile(text)]);
    await page.waitForFunction(() => document.getElementById('attacker-count-2').value === '150');
}

// Ways to put the battle of 150 warriors back on show after a run on another battle.
const ways = [
    {
        name: 'the wave before', setUp: async (page, press) => {
            await press(page, '#fight');
            await press(page, '#wave-next');
        },
        back: (page, press) => press(page, '#wave-previous'),
    },
    {
        name: 'two steps undone', setUp: async () => {},
        back: async (page, press) => {
            await press(page, '#undo'); // the run
            await press(page, '#undo'); // the count typed
        },
    },
    {
        name: 'a fought battle put back', setUp: async page => { await page.$eval('#history', details => { details.open = true; }); },
        back: async (page, press) => {
            await press(page, '#history-table tbody tr:nth-child(1) input');
            await press(page, '#history-restore');
        },
    },
    { name: 'a battle file opened', setUp: async () => {}, back: page => openBattleFile(page, few) },
    {
        name: '"обнулить"', setUp: async () => {}, shown: [0, 0, 0, 0, 0, 0, 0, 0],
        back: (page, press) => press(page, '#attacker-reset'),
    },
    {
        name: 'a cell of "Что если" applied', setUp: async () => {},
        back: async (page, press) => {
            await page.select('#whatif-x-input', 'attacker.counts[1]');
            for (const [part, value] of [['from', '0'], ['to', '150'], ['step', '150']]) {
                await press(page, `#whatif-x-${part}`);
                await page.$eval(`#whatif-x-${part}`, field => { field.value = ''; });
                await page.keyboard.type(value);
            }
            await press(page, '#whatif-run');
            await page.waitForFunction(() => document.getElementById('whatif-status').textContent.startsWith('Карта рассчитана'),
                                       { timeout: 60000 });
            await page.focus('.whatif-scroll');
            await page.keyboard.press('ArrowRight');
            await page.keyboard.press('ArrowRight'); // the cell of 150
            await page.keyboard.press('Enter');
            await page.waitForFunction(() => document.getElementById('attacker-count-2').value === '150');
        },
    },
    {
        name: 'a link opened', setUp: async () => {},
        back: async page => {
            await page.evaluate(fragment => { location.hash = fragment; }, shareLink(`${few} `));
            await page.waitForFunction(() => document.getElementById('attacker-count-2').value === '150');
        },
    },
];
const presses = [
    { screen: '1280 px', open: openBattle, press: (page, selector) => page.click(selector) },
    { screen: '360 px by touch', open: text => openPhone(shareLink(text)), press: tap },
];

for (const { screen, open, press } of presses) {
    for (const way of ways) {
        test(`at ${screen}, after ${way.name} "<" offers nothing and a run searches the counts on show`, async () => {
            const page = await open(few);
            await way.setUp(page, press);
            await optimiseMany(page, press);
            await way.back(page, press);
            const shown = way.shown ?? fewCounts;
            assert.deepEqual((await battleOf(page)).attacker.counts, shown);
            assert.deepEqual(await page.$$eval('#attacker-optimiser button', buttons => buttons.map(button => button.disabled)),
                             [false, true, true]);
            await press(page, '#optimise-attacker');
            await waitForEnd(page);
            const counts = (await battleOf(page)).attacker.counts;
            assert.ok(counts.every((count, slot) => count <= shown[slot]), `${counts} of ${shown}`);
        });
    }
}

// The long attacker battle opened and optimised once, coarsely, so that "<" offers its counts.
async function optimisedOnce() {
    const long = readText('benchmarks', 'data', 'long-attacker-optimisation.json');
    const page = await openBattle(long);
    await page.select('#attacker-step', '10000');
    await page.click('#optimise-attacker');
    await waitForEnd(page);
    return { long, page, optimised: await battleOf(page) };
}

test('a run started from the counts "<" offers and cancelled leaves the optimised counts on show and the steps as they were', async () => {
    const { long, page, optimised } = await optimisedOnce();
    assert.notDeepEqual(optimised.attacker.counts, JSON.parse(long).attacker.counts);
    const undoBefore = await textOf(page, 'undo');
    assert.equal(undoBefore, 'Отменить: оптимизация');
    // A long deep search, from the counts the first run started from.
    await page.select('#attacker-step', '1');
    await page.click('#attacker-deep-search');
    await page.click('#optimise-attacker');
    await page.waitForFunction(() => document.getElementById('attacker-progress').textContent.startsWith('глубокий поиск'),
                               { timeout: 30000 });
    await page.click('#optimise-attacker');
    assert.equal(await textOf(page, 'attacker-progress'), 'отменено: численность осталась как была');
    assert.deepEqual(await battleOf(page), optimised);
    assert.equal(await textOf(page, 'undo'), undoBefore);
    assert.equal(await textOf(page, 'attacker-restore'), '<');
    await page.click('#attacker-restore');
    assert.deepEqual((await battleOf(page)).attacker.counts, JSON.parse(long).attacker.counts);
});

test('"<" pressed or a count typed while a run goes on is refused, and "<" keeps offering the counts on show', async () => {
    const { long, page, optimised } = await optimisedOnce();
    await page.select('#attacker-step', '1');
    await page.click('#optimise-attacker');
    await page.waitForFunction(() => document.getElementById('attacker-progress').textContent.startsWith('проход'),
                               { timeout: 30000 });
    await page.click('#attacker-restore');
    assert.match(await textOf(page, 'error'), /^Идёт оптимизация атакующего/);
    assert.equal(await textOf(page, 'attacker-restore'), '<');
    await typeCount(page, (page, selector) => page.click(selector), 3, '5');
    assert.equal(await page.$eval('#attacker-count-3', field => field.value), String(optimised.attacker.counts[2]));
    await page.click('#optimise-attacker'); // "отмена"
    assert.deepEqual(await battleOf(page), optimised);
    assert.equal(await textOf(page, 'attacker-restore'), '<');
    await page.click('#attacker-restore');
    assert.deepEqual((await battleOf(page)).attacker.counts, JSON.parse(long).attacker.counts);
});
