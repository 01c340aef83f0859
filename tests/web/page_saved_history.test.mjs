// The battle file the page saves with its history, kept under tests/data/page_saved/ for the
// window's test that opens it (tests/windows/history_window_test.cpp): today's page must still
// write exactly those bytes and list exactly those rows, so the window is held to what the page
// really writes. TORVIK_WRITE_PAGE_SAVED=1 writes both files anew from the page (see the README
// beside them).
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { downloadedBy, historyRows, openPage, shareLink, startBrowserTests } from './browser_support.mjs';
import { nativeBattle, readText, scratchFile, sourceDir } from './support.mjs';

await startBrowserTests();

const kKept = ['tests', 'data', 'page_saved'];
const kBattleFile = 'battle_with_history.json';
const kRows = 'history_rows.json';
// The local times the page's clock says at the three fights: two on one evening, one after
// midnight of the new year.
const kTimes = ['2026-12-15T20:10:35', '2026-12-15T20:12:04', '2027-01-01T00:00:07'];

// From now on the page's `new Date()` says the local time `window.pageClock` holds.
const stopTheClock = page => page.evaluate(() => {
    const RealDate = Date;
    window.Date = class extends RealDate {
        constructor(...given) {
            super(...(given.length === 0 ? [window.pageClock] : given));
        }
    };
});
const setClock = (page, time) => page.evaluate(shown => { window.pageClock = shown; }, time);


test('the page saves the fortress example\'s three fights with their history as the kept file, and lists the kept rows', async () => {
    const page = await openPage();
    await stopTheClock(page);
    await setClock(page, kTimes[0]);
    // The link's battle, fought as a link opens it; then the next wave's battle, and that wave
    // fought again with a level changed.
    await page.evaluate(link => { location.hash = link; }, shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 1);
    await page.$eval('#history', details => { details.open = true; });
    await setClock(page, kTimes[1]);
    await page.click('#wave-next');
    await page.click('#attacker-level-2');
    await setClock(page, kTimes[2]);
    await page.click('#fight');
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 3);
    const saveButton = await page.evaluateHandle(() => [...document.querySelectorAll('#file-buttons button')]
        .find(button => button.textContent === 'сохранить бой…'));
    const saved = (await downloadedBy(page, saveButton)).toString('utf8');
    const listed = await historyRows(page);

    if (process.env.TORVIK_WRITE_PAGE_SAVED === '1') {
        writeFileSync(join(sourceDir, ...kKept, kBattleFile), saved);
        writeFileSync(join(sourceDir, ...kKept, kRows), `${JSON.stringify(listed, null, 1)}\n`);
    }
    assert.equal(saved, readText(...kKept, kBattleFile));
    assert.deepEqual(listed, JSON.parse(readText(...kKept, kRows)));
    // What the window is to show: three battles, the last two in wave 2, at the clock's times.
    assert.deepEqual(listed.map(row => row.slice(0, 3)),
                     [['1', '15.12.2026 20:10:35', '1'], ['2', '15.12.2026 20:12:04', '2'], ['3', '01.01.2027 00:00:07', '2']]);
    assert.deepEqual(JSON.parse(saved).history.map(entry => entry.time),
                     ['2026-12-15 20:10:35', '2026-12-15 20:12:04', '2027-01-01 00:00:07']);
    assert.equal(nativeBattle(scratchFile(saved)).status, undefined, 'the native reader takes the file');
});

