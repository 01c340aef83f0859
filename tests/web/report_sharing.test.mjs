// The report's sharing buttons on the page, pressed as a player does: each copy gives the bytes
// `torvik-battle battle --format` prints (the chat line without its line end), "Сохранить
// отчет…" downloads them in the chosen format, and the buttons stay off until a battle's report
// is on show, then share that battle even when the form has changed since.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { downloadedBy, openBattle, openPage, startBrowserTests } from './browser_support.mjs';
import { nativeCli, readText, scratchFile } from './support.mjs';

await startBrowserTests();

const battleText = readText('examples', 'knight-storms-elf-fortress.json');
const battlePath = scratchFile(battleText);
const native = format => nativeCli('battle', battlePath, '--format', format);

const copies = [
    ['Копировать как текст', 'text'],
    ['Копировать как Markdown', 'markdown'],
    ['Копировать как BBCode', 'bbcode'],
    ['Копировать как HTML', 'html'],
    ['Копировать как строку', 'line'],
];

async function sharingButton(page, caption) {
    for (const button of await page.$$('#report-sharing button')) {
        if (await button.evaluate(element => element.textContent) === caption) return button;
    }
    throw new Error(`no button ${caption}`);
}

async function allowClipboard(page) {
    await page.browserContext().overridePermissions(new URL(page.url()).origin,
                                                    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
}

// Presses `button` (a tap with `touch`) and returns what the clipboard then holds.
async function copiedBy(page, button, touch = false) {
    await page.evaluate(() => navigator.clipboard.writeText('-'));
    if (touch) {
        await button.evaluate(element => element.scrollIntoView({ block: 'center' }));
        const box = await button.boundingBox();
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    } else {
        await button.click();
    }
    await page.waitForFunction(() => navigator.clipboard.readText().then(text => text !== '-'), { polling: 50 });
    return page.evaluate(() => navigator.clipboard.readText());
}

test('every copy button gives the CLI\'s bytes of the battle on show', async () => {
    const page = await openBattle(battleText);
    await allowClipboard(page);
    for (const [caption, format] of copies) {
        const expected = format === 'line' ? native(format).trimEnd() : native(format);
        assert.equal(await copiedBy(page, await sharingButton(page, caption)), expected, caption);
    }
});

test('"Сохранить отчет…" downloads the report in the chosen format', async () => {
    const page = await openBattle(battleText);
    for (const format of ['text', 'markdown', 'bbcode', 'html']) {
        await page.select('#report-sharing select', format);
        const saved = await downloadedBy(page, await sharingButton(page, 'Сохранить отчет…'));
        assert.equal(saved.toString('utf8'), native(format), format);
    }
});

test('at a phone\'s width a tap copies the line, of the battle fought even after a change', async () => {
    const page = await openPage('', { width: 360, height: 740, hasTouch: true, isMobile: true });
    await allowClipboard(page);
    const line = await sharingButton(page, 'Копировать как строку');
    assert.equal(await line.evaluate(element => element.disabled), true, 'no report, nothing to share');
    await page.$eval('#battle', (area, text) => {
        area.value = text;
        area.dispatchEvent(new Event('change'));
    }, battleText);
    await page.tap('#fight');
    await page.waitForFunction(() => !document.querySelector('#report-sharing button').disabled);
    const field = await page.$('#battle');
    await field.evaluate(area => {
        const battle = JSON.parse(area.value);
        battle.attacker.counts[1] += 1000;
        area.value = JSON.stringify(battle);
        area.dispatchEvent(new Event('change'));
    });
    assert.equal(await copiedBy(page, line, true), native('line').trimEnd());
    const box = await line.boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= 360, 'the button fits the phone\'s width');
});
