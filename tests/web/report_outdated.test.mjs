// The report never passes for the battle on show when it is not: any change after a fight marks
// it outdated until the next fight, and a battle file opened is fought at once, as a link is.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { openBattle, openPage, startBrowserTests, textOf } from './browser_support.mjs';
import { nativeCli, readText, sourceDir } from './support.mjs';

await startBrowserTests();

const fortress = join(sourceDir, 'examples', 'knight-storms-elf-fortress.json');
const outdated = page => page.$eval('#report-outdated', note => !note.hidden && note.offsetHeight > 0)
    .catch(() => false);

const changes = [
    { name: 'a typed count', make: async page => { await page.click('#attacker-count-2', { clickCount: 3 }); await page.keyboard.type('7'); } },
    { name: 'a level pressed', make: page => page.click('#defender-level-3') },
    { name: 'a terrain chosen', make: page => page.select('#terrain', '2') },
];
for (const change of changes) {
    test(`after ${change.name} the report is marked outdated until the next fight`, async () => {
        const page = await openBattle(readText('examples', 'knight-storms-elf-fortress.json'));
        assert.equal(await outdated(page), false);
        await change.make(page);
        assert.equal(await outdated(page), true);
        assert.match(await textOf(page, 'report-outdated'), /^Отчёт устарел/);
        await page.click('#fight');
        assert.equal(await outdated(page), false);
    });
}

test('a battle file opened is fought at once, as a link opened is', async () => {
    const page = await openPage();
    await page.click('#fight');
    const [chooser] = await Promise.all([
        page.waitForFileChooser(),
        page.evaluate(() => [...document.querySelectorAll('#file-buttons button')]
            .find(button => button.textContent === 'загрузить бой…').click()),
    ]);
    await chooser.accept([fortress]);
    await page.waitForFunction(() => document.getElementById('attacker-count-1').value === '2000');
    assert.equal(await textOf(page, 'report'), nativeCli('battle', fortress));
    assert.equal(await outdated(page), false);
});
