// "Скопировать ссылку": the page says the link was copied, and where the clipboard is refused it
// shows the link, selected, to copy by hand; either way the link opens the battle on show.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { battleOf, openPage, startBrowserTests, textOf } from './browser_support.mjs';

await startBrowserTests();

test('a copied link is said to be copied and is on the clipboard', async () => {
    const page = await openPage();
    await page.browserContext().overridePermissions(new URL(page.url()).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('copy-status').textContent !== '');
    assert.equal(await textOf(page, 'copy-status'), 'Ссылка скопирована');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, page.url());
    assert.match(copied, /#b=/);
});

test('a refused clipboard shows the link selected for copying by hand, and the link opens the battle', async () => {
    const page = await openPage();
    await page.evaluate(() => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
    });
    await page.click('#copy-link');
    await page.waitForSelector('#copy-by-hand', { visible: true });
    const shown = await page.$eval('#copy-by-hand', field => ({
        value: field.value, selected: field.selectionStart === 0 && field.selectionEnd === field.value.length,
    }));
    assert.equal(await textOf(page, 'copy-status'), '');
    assert.ok(shown.selected);
    const opened = await openPage(new URL(shown.value).hash);
    assert.deepEqual(await battleOf(opened), await battleOf(page));
});
