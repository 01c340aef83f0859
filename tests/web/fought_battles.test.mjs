// "История боев" as a player uses it: two battles fought join the history with the figures the
// native torvik-battle gives; two chosen show the differences `torvik-battle diff --json` lists,
// one chosen shows its report and "Восстановить" puts it back as one undo step and a new set
// of waves; a wave's battle joins it too; the history is written into a saved battle file that
// the native CLI reads, comes back when that file is loaded, and stays across a reload. On a
// phone the same by taps, each checkbox a finger's size and the table scrolling inside itself.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    battleOf, downloadedBy, historyDifferences, historyRows, openBattle, openPage, shareLink, startBrowserTests, textOf,
} from './browser_support.mjs';
import { openPhone, tap } from './touch_support.mjs';
import { nativeBattle, nativeBattleFileBytes, nativeCli, readText, scratchFile } from './support.mjs';

await startBrowserTests();

const fortress = readText('examples', 'knight-storms-elf-fortress.json');

const rows = historyRows;
const rowCount = page => page.$$eval('#history-table tbody tr', found => found.length);
// A battle file as the window saves it (every key written).
const asSaved = battle => JSON.parse(nativeBattleFileBytes(scratchFile(JSON.stringify(battle))).toString('utf8'));
const pick = (page, nth) => page.click(`#history-table tbody tr:nth-child(${nth}) input`);

// The page's own fight after a link, then the same battle with the attacker's level changed:
// the two battle files fought, oldest first.
async function fightTwo(page, press = selector => page.click(selector)) {
    const first = await battleOf(page);
    await press('#attacker-level-1');
    await press('#fight');
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 2);
    return [first, await battleOf(page)];
}

// A row's cells as the window lists them, from the native CLI's figures for the battle file.
function expectedCells(battle, wave) {
    const result = JSON.parse(nativeBattle(scratchFile(JSON.stringify(battle)), '--json').stdout);
    const grouped = value => Math.round(value).toString().replace(/\B(?=(\d{3})+(?!\d))/g, "'");
    return [String(wave), grouped(result.armyValue.attacker), grouped(result.armyValue.defender),
        grouped(result.lossValue.attacker), grouped(result.lossValue.defender)];
}

test('two battles fought are compared as torvik-battle diff lists them, and one is restored as one undo step', async () => {
    const page = await openPage(shareLink(fortress));
    await page.$eval('#history', details => { details.open = true; });
    const [first, second] = await fightTwo(page);
    const listed = await rows(page);
    assert.equal(listed.length, 2);
    for (const [index, battle] of [first, second].entries()) {
        const [wave, attackerValue, defenderValue, attackerLoss, defenderLoss] = expectedCells(battle, 1);
        const row = listed[index];
        assert.equal(row[0], String(index + 1));
        assert.match(row[1], /^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d$/);
        assert.deepEqual([row[2], row[3], row[4]], [wave, attackerValue, defenderValue]);
        assert.ok(row[6].startsWith(attackerLoss) && row[7].startsWith(defenderLoss), `${row[6]} / ${row[7]}`);
        assert.match(row[6], / \(\d+,\d %\)$/);
    }

    await pick(page, 1);
    assert.equal(await page.$eval('#history-report', report => report.textContent),
                 nativeBattle(scratchFile(JSON.stringify(first))).stdout);
    await pick(page, 2);
    const diff = JSON.parse(nativeCli('diff', scratchFile(JSON.stringify(first)), scratchFile(JSON.stringify(second)), '--json'));
    assert.ok(diff.inputs.length > 0 && diff.results.length > 0);
    assert.deepEqual(await historyDifferences(page), diff);
    assert.equal(await page.$eval('#history-restore', button => button.disabled), true);

    await pick(page, 2);
    await page.click('#wave-next');
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 3);
    assert.equal((await rows(page))[2][2], '2');
    const beforeRestore = await battleOf(page);
    await pick(page, 1);
    await page.click('#history-restore');
    assert.deepEqual(await battleOf(page), asSaved(first));
    assert.equal(await textOf(page, 'wave-reset'), '1');
    assert.equal(await page.$eval('#report', report => report.textContent), nativeBattle(scratchFile(JSON.stringify(first))).stdout);
    // Putting a battle back fights nothing: the history stays as it was.
    assert.equal(await rowCount(page), 3);
    assert.equal(await textOf(page, 'undo'), 'Отменить: загрузка боя');
    await page.click('#undo');
    assert.deepEqual(await battleOf(page), beforeRestore);
});

test('the history is saved in the battle file in the window\'s format, read by torvik-battle, and comes back with the file and after a reload', async () => {
    const page = await openPage(shareLink(fortress));
    await page.$eval('#history', details => { details.open = true; });
    const fought = await fightTwo(page);
    const shown = await rows(page);
    const saveButton = await page.evaluateHandle(() => [...document.querySelectorAll('#file-buttons button')]
        .find(button => button.textContent === 'сохранить бой…'));
    const saved = (await downloadedBy(page, saveButton)).toString('utf8');
    const file = JSON.parse(saved);
    assert.equal(file.history.length, 2);
    for (const [index, entry] of file.history.entries()) {
        assert.deepEqual(Object.keys(entry), ['time', 'wave', 'battle']);
        assert.match(entry.time, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
        assert.equal(entry.wave, 1);
        assert.deepEqual(entry.battle, asSaved(fought[index]));
    }
    // The native reader takes the file with its history, and fights its battle as before.
    const path = scratchFile(saved);
    const { history: _history, ...withoutHistory } = file;
    assert.equal(nativeBattle(path).stdout, nativeBattle(scratchFile(JSON.stringify(withoutHistory))).stdout);
    // A history the reader refuses makes the whole file refused: the CLI did read it.
    const broken = structuredClone(file);
    broken.history[1].wave = 11;
    assert.match(nativeBattle(scratchFile(JSON.stringify(broken))).stderr, /history\[1\]\.wave/);

    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await page.$eval('#history', details => { details.open = true; });
    assert.deepEqual(await rows(page), shown);

    // Another browser opens the file: its history comes with it, then the page's fight of it.
    const other = await openPage();
    await (await other.$('input[name="battle-file"]')).uploadFile(path);
    await other.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 3);
    assert.deepEqual((await rows(other)).slice(0, 2), shown);
    assert.equal(JSON.stringify(await battleOf(other)).includes('"history"'), false);
});

test('on a phone the history is chosen and compared by taps, each checkbox a finger\'s size, the table scrolling inside itself', async () => {
    const page = await openPhone(shareLink(fortress));
    await tap(page, '#history > summary');
    await fightTwo(page, selector => tap(page, selector));
    for (const nth of [1, 2]) {
        const place = await page.$(`#history-table tbody tr:nth-child(${nth}) label`);
        const box = await place.boundingBox();
        assert.ok(box.width >= 44 && box.height >= 44, `${box.width} × ${box.height}`);
        await tap(page, `#history-table tbody tr:nth-child(${nth}) label`);
    }
    assert.match(await textOf(page, 'history-choice'), /^Бои 1 и 2/);
    assert.equal(await page.$eval('#history-differences', element => element.hidden), false);
    const widths = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        box: document.querySelector('#history .history-scroll').clientWidth,
        table: document.getElementById('history-table').scrollWidth,
    }));
    assert.ok(widths.page <= 360, `the page is ${widths.page} px wide`);
    assert.ok(widths.table > widths.box, 'the table is narrow enough not to need scrolling');
    await tap(page, '#history-table tbody tr:nth-child(2) label');
    await tap(page, '#history-restore');
    assert.equal(await textOf(page, 'history-choice'), 'Бой 1 восстановлен.');
});

test('the optimiser\'s closing battle joins the history with the battle it leaves on show', async () => {
    const page = await openBattle(readText('examples', 'minimal.json'));
    await page.select('#attacker-step', '100');
    await page.click('#optimise-attacker');
    await page.waitForFunction(() => document.getElementById('optimise-attacker').textContent === 'оптимизировать', { timeout: 120000 });
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 2);
    const optimised = await battleOf(page);
    assert.deepEqual((await rows(page))[1].slice(2, 5), expectedCells(optimised, 1).slice(0, 3));
});

test('the history keeps the newest hundred battles, as the window does', async () => {
    const page = await openPage(shareLink(fortress));
    // The link's own fight and 99 presses of F9: a hundred battles.
    for (let press = 0; press < 99; ++press) await page.keyboard.press('F9');
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 100);
    await page.click('#attacker-level-1');
    await page.keyboard.press('F9');
    await page.waitForFunction(() => document.querySelector('#history-table tbody tr:last-child td:nth-child(2)')?.textContent === '100' &&
                                     document.querySelectorAll('#history-table tbody tr').length === 100);
    const listed = await rows(page);
    assert.equal(listed.length, 100);
    // The oldest went: the battle with the level changed is the newest, the rest the link's.
    const [, linkValue] = expectedCells(JSON.parse(fortress), 1);
    assert.notEqual(listed[99][3], linkValue);
    assert.ok(listed.slice(0, 99).every(row => row[3] === linkValue));
});

test('a kept history the reader refuses (storage is open to anything) is dropped on the next visit', async () => {
    const page = await openPage(shareLink(fortress));
    await page.evaluate(() => localStorage.setItem('torvik-history', JSON.stringify([
        { time: '2026-12-15 20:10:35', wave: 1, battle: {} },
        { time: '2026-12-15 20:11:02', wave: 1, battle: { attacker: { counts: [1, 2, 3] } } },
    ])));
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await rowCount(page), 0);
    assert.equal(await textOf(page, 'error'), '');
    await page.keyboard.press('F9');
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 1);
});

test('a link whose battle file keeps a history brings it into the page\'s history, not into the battle', async () => {
    const battle = JSON.parse(fortress);
    battle.history = [{ time: '2026-12-15 20:10:35', wave: 3, battle: JSON.parse(readText('examples', 'minimal.json')) }];
    const page = await openPage(shareLink(JSON.stringify(battle)));
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 2);
    const [kept] = await rows(page);
    assert.deepEqual(kept.slice(0, 3), ['1', '15.12.2026 20:10:35', '3']);
    assert.equal('history' in await battleOf(page), false);
});
