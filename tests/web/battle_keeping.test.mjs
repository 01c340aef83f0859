// The page keeps the battle on show in the browser's storage: a reload, a dropped tab or a closed
// browser give it back as edited; a link opened later takes its own battle and "вернуть
// предыдущий бой" brings back the one on show before.
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { battleOf, openPage, serveSite, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { readText } from './support.mjs';

await startBrowserTests();

const fortress = readText('examples', 'knight-storms-elf-fortress.json');

async function typeCount(page, selector, typed) {
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.type(typed);
    await page.click('h1');
}

const reload = async page => {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
};

test('an edited battle comes back after a reload, and the page says where it is kept', async () => {
    const page = await openPage();
    await typeCount(page, '#attacker-count-3', '444');
    await page.click('#defender-level-2');
    const edited = await battleOf(page);
    await reload(page);
    assert.deepEqual(await battleOf(page), edited);
    assert.match(await textOf(page, 'keeping-note'), /хранится в этом браузере \(localStorage\)/);
});

test('a page opened by a link and edited gives back the edits on a reload, not the link\'s battle', async () => {
    const page = await openPage(shareLink(fortress));
    // The first visit had no battle of the player's before the link's.
    assert.equal(await page.$eval('#previous-battle', button => button.hidden), true);
    await typeCount(page, '#defender-count-1', '1234');
    await reload(page);
    assert.equal((await battleOf(page)).defender.counts[0], 1234);
});

test('a link opened later takes its own battle and the battle before it can be got back', async () => {
    const first = await openPage();
    await typeCount(first, '#attacker-count-2', '777');
    const edited = await battleOf(first);
    const linked = await openPage(shareLink(fortress), undefined, first);
    assert.deepEqual((await battleOf(linked)).attacker.counts, JSON.parse(fortress).attacker.counts);
    const linkBattle = await battleOf(linked);
    await linked.click('#previous-battle');
    assert.deepEqual(await battleOf(linked), edited);
    // Pressed again, the link's battle is back.
    await linked.click('#previous-battle');
    assert.deepEqual(await battleOf(linked), linkBattle);
});

test('the battle comes back after the browser is closed and started again', async () => {
    const site = await serveSite();
    const profile = mkdtempSync(join(tmpdir(), 'torvik-web-profile-'));
    const start = () => puppeteer.launch({
        executablePath: process.env.TORVIK_CHROMIUM ?? '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
        userDataDir: profile,
    });
    const open = async browser => {
        const page = await browser.newPage();
        await page.goto(site.address);
        await page.waitForSelector('body[data-ready="true"]');
        return page;
    };
    let browser = await start();
    try {
        const page = await open(browser);
        await typeCount(page, '#defender-count-5', '55');
        const edited = await battleOf(page);
        await browser.close();
        browser = await start();
        assert.deepEqual(await battleOf(await open(browser)), edited);
    } finally {
        await browser.close();
        site.close();
    }
});

test('a kept previous battle that the reader refuses is not put on show: its message shows, the battle stays', async () => {
    const first = await openPage();
    await typeCount(first, '#attacker-count-2', '777');
    const linked = await openPage(shareLink(fortress), undefined, first);
    await linked.evaluate(() => {
        const previous = JSON.parse(localStorage.getItem('torvik-previous-battle'));
        previous.battle.terrain = 99;
        localStorage.setItem('torvik-previous-battle', JSON.stringify(previous));
    });
    const before = await battleOf(linked);
    await linked.click('#previous-battle');
    assert.match(await textOf(linked, 'error'), /^terrain: /);
    assert.deepEqual(await battleOf(linked), before);
    // Nor is it kept as the battle on show.
    assert.equal(await linked.evaluate(() => JSON.parse(localStorage.getItem('torvik-battle')).battle.terrain), before.terrain);
});
