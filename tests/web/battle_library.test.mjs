// "Мои бои" as a player uses it: the battle on show saved under a name, found again after a
// reload, opened (one undo step), renamed, deleted and brought back; one battle exported as a
// battle file that the native torvik-battle reads as the page fights it; all of them exported
// as one file and imported into another browser; a bad library file refused in Russian with
// nothing changed.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { test } from 'node:test';
import { battleOf, downloadedBy, openPage, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { openPhone, tap } from './touch_support.mjs';
import { nativeBattle, readText, scratchFile } from './support.mjs';

await startBrowserTests();

const fortress = readText('examples', 'knight-storms-elf-fortress.json');
const reload = async page => {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
};
const names = page => page.$$eval('#library-list .library-name', found => found.map(name => name.textContent));

async function openLibrary(page) {
    await page.$eval('#library', details => { details.open = true; });
}

async function saveAs(page, name) {
    await page.click('#library-name', { clickCount: 3 });
    await page.keyboard.type(name);
    await page.click('#library-save');
}

// The button with `caption` in the row of the `nth` kept battle.
const rowButton = (page, nth, caption) => page.evaluateHandle((nth, caption) =>
    [...document.querySelectorAll('#library-list li')[nth].querySelectorAll('button')]
        .find(button => button.textContent === caption), nth, caption);

test('a battle saved in "Мои бои" is there after a reload and opens as one undo step, fought', async () => {
    const page = await openPage(shareLink(fortress));
    const linked = await battleOf(page);
    await openLibrary(page);
    await saveAs(page, 'Эльфы у крепости');
    assert.deepEqual(await names(page), ['Эльфы у крепости']);
    await page.click('#attacker-level-1');
    await page.click('#defender-level-1');
    await reload(page);
    await openLibrary(page);
    assert.deepEqual(await names(page), ['Эльфы у крепости']);
    const changed = await battleOf(page);
    await (await rowButton(page, 0, 'открыть')).click();
    assert.deepEqual(await battleOf(page), linked);
    assert.equal(await page.$eval('#report', report => report.hidden), false);
    assert.equal(await textOf(page, 'undo'), 'Отменить: загрузка боя');
    await page.click('#undo');
    assert.deepEqual(await battleOf(page), changed);
});

test('on a phone a kept battle is renamed, deleted and brought back by taps', async () => {
    const page = await openPhone();
    await tap(page, '#library > summary');
    await tap(page, '#library-name');
    await page.keyboard.type('первый');
    await tap(page, '#library-save');
    await tap(page, '#library-name');
    await page.keyboard.type('второй');
    await page.keyboard.press('Enter');
    assert.deepEqual(await names(page), ['первый', 'второй']);
    // A kept battle is never overwritten by saving another under its name.
    await page.keyboard.type('первый');
    await page.keyboard.press('Enter');
    assert.match(await textOf(page, 'error'), /«первый» уже есть/);
    assert.deepEqual(await names(page), ['первый', 'второй']);
    const rename = async (nth, name) => {
        await (await rowButton(page, nth, 'переименовать')).tap();
        await page.keyboard.down('Control');
        await page.keyboard.press('a');
        await page.keyboard.up('Control');
        await page.keyboard.type(name);
        await page.keyboard.press('Enter');
    };
    await rename(0, 'орки');
    assert.deepEqual(await names(page), ['орки', 'второй']);
    // A name taken already is refused, and nothing changes; the field stays open to mend it.
    await rename(1, 'орки');
    assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('torvik-library')).battles.map(kept => kept.name)),
                     ['орки', 'второй']);
    assert.equal(await page.$eval('.library-rename', field => field.value), 'орки');
    assert.match(await textOf(page, 'error'), /«орки» уже есть/);
    await (await rowButton(page, 0, 'удалить')).tap();
    assert.deepEqual(await names(page), ['второй']);
    await tap(page, '#library-restore');
    assert.deepEqual(await names(page), ['орки', 'второй']);
    assert.equal(await page.$eval('#library-restore', button => button.hidden), true);
    await reload(page);
    assert.deepEqual(await names(page), ['орки', 'второй']);
});

test('a battle exported from the library is a battle file the native torvik-battle fights as the page does', async () => {
    const page = await openPage(shareLink(fortress));
    await openLibrary(page);
    await saveAs(page, 'крепость: штурм');
    const bytes = await downloadedBy(page, await rowButton(page, 0, 'файл'));
    const native = nativeBattle(scratchFile(bytes.toString('utf8')));
    assert.equal(native.stdout, await textOf(page, 'report'));
});

test('all battles exported as one file are imported into another browser; a bad file is refused in Russian and changes nothing', async () => {
    const first = await openPage(shareLink(fortress));
    await openLibrary(first);
    await saveAs(first, 'крепость');
    await first.click('#attacker-level-2');
    await saveAs(first, 'крепость, уровень 2');
    const exported = await downloadedBy(first, await first.$('#library-export'));
    const file = JSON.parse(exported.toString('utf8'));
    assert.equal(file.torvikLibrary, 1);
    assert.deepEqual(file.battles.map(entry => entry.name), ['крепость', 'крепость, уровень 2']);

    const second = await openPage();
    await openLibrary(second);
    const input = await second.$('input[type="file"][name="library-file"]');
    const broken = structuredClone(file);
    broken.battles[1].battle.attacker.counts = [1, 2, 3];
    for (const [contents, message] of [
        ['not json', /не JSON/],
        [JSON.stringify({ battles: [] }), /не файл «Моих боев»/],
        [JSON.stringify(broken), /бой 2 \(«крепость, уровень 2»\): .*counts/],
    ]) {
        const path = scratchFile(contents);
        await input.uploadFile(path);
        await second.waitForFunction(() => document.getElementById('error').textContent !== '');
        assert.match(await textOf(second, 'error'), message);
        assert.deepEqual(await names(second), []);
        await second.click('#message-close');
    }
    const path = scratchFile(exported.toString('utf8'));
    await input.uploadFile(path);
    await second.waitForFunction(() => document.querySelectorAll('#library-list li').length === 2);
    assert.deepEqual(await names(second), ['крепость', 'крепость, уровень 2']);
    // The same file again adds nothing.
    await input.uploadFile(path);
    await second.waitForFunction(() => /добавлено боев: 0/.test(document.getElementById('library-status').textContent));
    await (await rowButton(second, 1, 'открыть')).click();
    assert.deepEqual(await battleOf(second), file.battles[1].battle);
});

test('a kept battle that the reader refuses (storage is open to anything) is not opened: its message shows, the battle stays', async () => {
    const page = await openPage();
    await openLibrary(page);
    await saveAs(page, 'испорченный');
    await page.evaluate(() => {
        const library = JSON.parse(localStorage.getItem('torvik-library'));
        library.battles[0].battle.terrain = 99;
        localStorage.setItem('torvik-library', JSON.stringify(library));
    });
    await reload(page);
    await openLibrary(page);
    const before = await battleOf(page);
    await (await rowButton(page, 0, 'открыть')).click();
    assert.match(await textOf(page, 'error'), /^terrain: /);
    assert.deepEqual(await battleOf(page), before);
    // Nor is it kept as the battle on show.
    assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('torvik-battle')).battle.terrain), before.terrain);
});
