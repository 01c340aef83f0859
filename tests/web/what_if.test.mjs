// "Что если" on the page at a phone's width: its cells are the native CLI's `sweep --json` for a
// line and a grid, the same with one worker as with three; a winning cell tapped is put into
// the battle and fought, one undo step, and the side wins; the map scrolls inside its box, so
// the page never scrolls sideways; a big map tells its progress and can be cancelled; the arrow
// keys and Enter apply a cell as a tap does; axe finds nothing to fault in the view.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { axeViolations, battleOf, pretendCores, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { nativeCli, readText, scratchFile } from './support.mjs';
import { openPhone, tap } from './touch_support.mjs';

await startBrowserTests();

const example = readText('examples', 'knight-storms-elf-fortress.json');
const line = ['attacker.counts[3]=0:3000:250'];
const grid = ['attacker.counts[3]=0:3000:500', 'specialisation=0:3:1'];

// The phone's page on the example, the browser saying it has `cores` cores; the workers made
// are counted.
async function openWithCores(cores, battle = example) {
    return pretendCores(await openPhone(shareLink(battle)), cores);
}

async function typeInto(page, selector, text) {
    await page.$eval(selector, field => { field.value = ''; });
    await page.type(selector, text);
}

// The map of `specs` built through the view's controls; its cells as the page holds them.
async function buildMap(page, specs) {
    for (const [index, name] of ['x', 'y'].entries()) {
        const axisText = specs[index];
        await page.select(`#whatif-${name}-input`, axisText === undefined ? '' : axisText.slice(0, axisText.indexOf('=')));
        if (axisText === undefined) continue;
        const range = axisText.slice(axisText.indexOf('=') + 1).split(':');
        for (const [part, value] of ['from', 'to', 'step'].map((part, at) => [part, range[at]])) {
            await typeInto(page, `#whatif-${name}-${part}`, value);
        }
    }
    await tap(page, '#whatif-run');
    await page.waitForFunction(() => document.getElementById('whatif-status').textContent.startsWith('Карта рассчитана'),
                               { timeout: 60000 });
    return JSON.parse(await page.$eval('#whatif-map', map => map.dataset.cells));
}

// The CLI's cells as the page keeps them: seven numbers a cell.
function cliCells(specs, battle = example) {
    const options = specs.flatMap((axisText, index) => [index === 0 ? '--x' : '--y', axisText]);
    const json = JSON.parse(nativeCli('sweep', scratchFile(battle), ...options, '--json'));
    return json.cells.flatMap(cell => [cell.outcome.attacker, cell.outcome.defender, cell.lossValue.attacker,
                                       cell.lossValue.defender, cell.armyValue.attacker, cell.armyValue.defender, cell.rounds]);
}

for (const cores of [1, 3]) {
    test(`a line and a grid with ${cores} worker(s) hold the CLI's cells`, async () => {
        const page = await openWithCores(cores);
        for (const specs of [line, grid]) {
            const cells = await buildMap(page, specs);
            assert.deepEqual(cells, cliCells(specs), specs.join(' '));
        }
        assert.equal(await page.evaluate(() => window.workersMade), 2 * cores);
    });
}

// The example without its fourth slot: the attacker loses.
const losing = JSON.parse(example);
losing.attacker.counts[3] = 0;

test('a winning cell tapped is fought and wins, one undo step', async () => {
    const page = await openWithCores(2, JSON.stringify(losing));
    assert.match(await textOf(page, 'outcome'), /^Защитник победил/);
    const cells = await buildMap(page, grid);
    assert.deepEqual(cells, cliCells(grid, JSON.stringify(losing)));
    const values = [[0, 500, 1000, 1500, 2000, 2500, 3000], [0, 1, 2, 3]];
    const index = cells.findIndex((figure, at) => at % 7 === 0 && figure === 1) / 7;
    assert.ok(index >= 0, 'some cell wins');
    const [x, y] = [index % 7, Math.floor(index / 7)];
    const [left, bottom, across, down] = (await page.$eval('#whatif-map', map => map.dataset.cell)).split(',').map(Number);
    const point = await page.$eval('#whatif-map', (map, [px, py]) => {
        map.parentElement.scrollLeft = Math.max(0, px - 100);
        map.scrollIntoView({ block: 'center' });
        const box = map.getBoundingClientRect();
        return { x: box.left + px, y: box.top + py };
    }, [left + x * across, bottom - y * down]);
    await page.touchscreen.tap(point.x, point.y);
    await page.waitForFunction(() => document.getElementById('outcome').textContent.startsWith('Атакующий победил'));
    const battle = await battleOf(page);
    assert.equal(battle.attacker.counts[3], values[0][x]);
    assert.equal(battle.specialisation, values[1][y]);
    assert.match(await textOf(page, 'whatif-cell'), /атакующий — победа/);
    assert.match(nativeCli('battle', scratchFile(JSON.stringify(battle)), '--format', 'line'), /^Атакующий победил/);
    assert.notEqual(await page.$eval('#whatif-map', map => map.offsetWidth), 0, 'the map of the battle\'s own inputs stays');
    assert.equal(await page.$eval('#undo', button => button.textContent), 'Отменить: что если');
    await tap(page, '#undo');
    const before = await battleOf(page);
    assert.equal(before.attacker.counts[3], 0);
    assert.equal(before.specialisation ?? 0, losing.specialisation ?? 0);
    assert.match(await textOf(page, 'report'), /-- Раунд 1 /);
});

test('a big map shows its progress and, cancelled, keeps the map before and changes nothing', async () => {
    const page = await openWithCores(2);
    await buildMap(page, line);
    const before = await battleOf(page);
    await page.select('#whatif-y-input', 'attacker.counts[0]');
    for (const [field, value] of [['x-to', '999000'], ['x-step', '1000'], ['y-from', '0'], ['y-to', '999000'], ['y-step', '1000']]) {
        await typeInto(page, `#whatif-${field}`, value);
    }
    await tap(page, '#whatif-run');
    await page.waitForFunction(() => /^Рассчитано клеток: \d+ из 1000000…$/.test(document.getElementById('whatif-status').textContent),
                               { timeout: 60000 });
    await tap(page, '#whatif-cancel');
    assert.equal(await textOf(page, 'whatif-status'), 'Отменено.');
    assert.equal(await page.$eval('#whatif-run', button => button.disabled), false);
    assert.equal(await page.$eval('#whatif-cancel', button => button.disabled), true);
    assert.deepEqual(await battleOf(page), before);
    // The map of the line before stays on show until a new one is done.
    assert.equal(JSON.parse(await page.$eval('#whatif-map', map => map.dataset.cells)).length, 13 * 7);
});

test('a battle changed while its map is played gets no map', async () => {
    const page = await openWithCores(2);
    await buildMap(page, line);
    await page.select('#whatif-y-input', 'attacker.counts[0]');
    for (const [field, value] of [['x-to', '999000'], ['x-step', '1000'], ['y-from', '0'], ['y-to', '999000'], ['y-step', '1000']]) {
        await typeInto(page, `#whatif-${field}`, value);
    }
    await tap(page, '#whatif-run');
    await page.waitForFunction(() => document.getElementById('whatif-status').textContent.startsWith('Рассчитано клеток'),
                               { timeout: 60000 });
    await page.click('#attacker-level-2');
    await page.waitForFunction(() => document.getElementById('whatif-status').textContent.startsWith('Бой изменился'),
                               { timeout: 60000 });
    assert.equal(await page.$eval('#whatif-map', map => map.width), 0);
});

test('the arrow keys reach a cell and Enter applies it', async () => {
    const page = await openWithCores(1, JSON.stringify(losing));
    const cells = await buildMap(page, line);
    const winner = cells.findIndex((figure, at) => at % 7 === 0 && figure === 1) / 7;
    await page.focus('.whatif-scroll');
    for (let step = 0; step <= winner; ++step) await page.keyboard.press('ArrowRight');
    assert.match(await textOf(page, 'whatif-cell'), new RegExp(`= ${winner * 250}: атакующий — победа`));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('outcome').textContent.startsWith('Атакующий победил'));
    assert.equal((await battleOf(page)).attacker.counts[3], winner * 250);
});

test('at a phone\'s width the page does not scroll sideways and axe finds nothing in the view', async () => {
    const page = await openWithCores(2);
    await buildMap(page, ['attacker.counts[3]=0:9900:100', 'attacker.counts[4]=0:4900:100']);
    await tap(page, '.whatif-zoom[aria-label^="Крупнее"]');
    const room = await page.evaluate(() => ({ page: document.documentElement.scrollWidth, screen: innerWidth,
                                              map: document.getElementById('whatif-map').offsetWidth }));
    assert.ok(room.page <= room.screen, JSON.stringify(room));
    assert.ok(room.map > room.screen, 'the map is wider than the screen and scrolls in its box');
    assert.deepEqual(await axeViolations(page, ['#whatif']), []);
});
