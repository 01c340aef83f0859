// "Что нужно для победы" on the page: its table holds the CLI's answers (`torvik-battle
// threshold --json`) for both sides of every example; an answer tapped is put into the battle
// and fought as one undo step, and the side then wins; the table goes away once the battle
// changes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { battleOf, openBattle, openPage, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { jsonFiles, nativeCli, readText, scratchFile } from './support.mjs';
import { openPhone, tap } from './touch_support.mjs';

await startBrowserTests();

// The table the page shows for `side`: a row a slot (or the army), each [slot, count, needed,
// cost, enemy losses] as written.
async function askTable(page, side) {
    await page.click(`#threshold-find-${side}`);
    await page.waitForSelector(`#threshold-${side}`);
    return page.$$eval(`#threshold-${side} tbody tr`, rows => rows.map(row => [
        Number(row.dataset.slot), ...[...row.querySelectorAll('td')].map(cell => cell.textContent)]));
}

// The CLI's answer as the window's table writes it: "+13'320", "74'000", "115 %".
const grouped = value => String(Math.ceil(Math.abs(value))).replace(/\B(?=(\d{3})+(?!\d))/g, "'");
const costText = cost => (cost === 0 ? '0' : `${cost > 0 ? '+' : '-'}${grouped(cost)}`);
function expectedRows(json, text) {
    // The CLI's text tells an answer not found from one out of reach.
    const missing = line => (line.includes('недостижимо') ? 'недостижимо' : 'не найдено');
    const lines = text.split('\n');
    const row = (slot, count, answer, line, percent) => answer.needed === null
        ? [slot, count, missing(line), '', '']
        : [slot, count, `${answer.needed}${percent ? ' %' : ''}`, costText(answer.cost), grouped(answer.enemyLossValue)];
    const rows = json.slots.map(slot => row(slot.slot, String(slot.count), slot, lines.find(line => line.startsWith(`${slot.slot} `)), false));
    rows.push(row(0, '100 %', json.percent, lines.find(line => line.startsWith('вся армия')), true));
    return rows;
}

test('the table holds the CLI\'s answers for both sides of every example', async () => {
    for (const name of jsonFiles('examples')) {
        const text = readText('examples', name);
        if (text.includes('File"')) continue;
        const page = await openBattle(text);
        const path = scratchFile(JSON.stringify(await battleOf(page)));
        for (const side of ['attacker', 'defender']) {
            const json = JSON.parse(nativeCli('threshold', path, '--side', side, '--json'));
            const shown = (await askTable(page, side)).filter(([slot]) => slot === 0 || json.slots.some(each => each.slot === slot));
            assert.deepEqual(shown, expectedRows(json, nativeCli('threshold', path, '--side', side)), `${name} ${side}`);
            assert.equal(await page.$eval('#threshold h3', title => title.textContent),
                         `Что нужно для победы: ${side === 'attacker' ? 'атакующий' : 'защитник'}`);
            assert.match(await textOf(page, 'threshold-time'), /^Рассчитано за [\d,]+ мс\.$/);
        }
    }
});

// A battle the attacker loses today: 500 warriors against 400.
const losing = JSON.stringify({ attacker: { counts: [0, 300, 0, 0, 0, 0, 0, 0] }, defender: { counts: [0, 400, 0, 0, 0, 0, 0, 0] } });

for (const [what, row] of [['a slot\'s count', 2], ['the whole army\'s percentage', 0]]) {
    test(`${what} tapped on a phone is fought and wins, one undo step that takes it back whole`, async () => {
        const page = await openPhone(shareLink(losing));
        assert.match(await textOf(page, 'outcome'), /^Защитник победил/);
        await tap(page, '#threshold-find-attacker');
        await page.waitForSelector('#threshold-attacker');
        const answer = `#threshold-attacker tr[data-slot="${row}"] button`;
        const size = await page.$eval(answer, button => button.getBoundingClientRect().height);
        assert.ok(size >= 44, `the answer's button is ${size} px high`);
        const needed = await page.$eval(answer, button => button.textContent);
        await tap(page, answer);
        await page.waitForFunction(() => document.getElementById('outcome').textContent.startsWith('Атакующий победил'));
        const counts = (await battleOf(page)).attacker.counts;
        if (row === 2) assert.equal(counts[1], Number(needed));
        else assert.equal(counts[1], Math.ceil(300 * parseInt(needed, 10) / 100));
        assert.equal(await page.$('#threshold-attacker'), null, 'the table of the battle before is gone');
        assert.match(await textOf(page, 'threshold-time'), /^Применено: /);
        // The CLI agrees that the applied battle wins.
        const line = nativeCli('battle', scratchFile(JSON.stringify(await battleOf(page))), '--format', 'line');
        assert.match(line, /^Атакующий победил/);
        assert.equal(await page.$eval('#undo', button => button.textContent), 'Отменить: численность');
        await tap(page, '#undo');
        assert.equal((await battleOf(page)).attacker.counts[1], 300);
        assert.match(await textOf(page, 'report'), /-- Раунд 1 /);
        assert.equal(await page.$eval('#undo', button => button.textContent), 'Отменить: загрузка боя');
    });
}

test('the table goes when the battle changes, and stays while it does not', async () => {
    const page = await openPage(shareLink(losing), { width: 1280, height: 900 });
    await askTable(page, 'defender');
    await page.click('#fight');
    assert.notEqual(await page.$('#threshold-defender'), null, 'a fight changes no count');
    await page.click('#attacker-level-2');
    assert.equal(await page.$('#threshold-defender'), null);
});

test('at a phone\'s width the table of a large army fits the screen, with no sideways scrolling', async () => {
    const page = await openPhone(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    await tap(page, '#threshold-find-attacker');
    await page.waitForSelector('#threshold-attacker');
    const room = await page.$eval('.threshold-scroll', box => ({ needed: box.scrollWidth, has: box.clientWidth, screen: innerWidth }));
    assert.ok(room.needed <= room.has && room.has <= room.screen, JSON.stringify(room));
});
