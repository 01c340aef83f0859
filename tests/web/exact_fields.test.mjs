// The "точн." fields of the page, typed into as a player does on a phone: the core's rule for
// exact values (digits with one "," or "."; at most 7 characters) takes what it can and refuses
// the rest visibly, and the battle fought always uses the value the field shows.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { battleOf, openPage, startBrowserTests, textOf } from './browser_support.mjs';
import { nativeCli, readText, scratchFile } from './support.mjs';

await startBrowserTests();

const phone = { width: 360, height: 740, isMobile: true, hasTouch: true };
const link = `#json=${encodeURIComponent(readText('examples', 'exact-attack.json'))}`;
const warrior = '#attacker-exact-2'; // 12.5 in the example

async function typeInto(page, selector, text) {
    await page.tap(selector);
    await page.$eval(selector, field => field.select());
    await page.keyboard.press('Backspace');
    await page.type(selector, text);
}

const messageOf = (page, selector) => page.$eval(`${selector}-message`, message => (message.hidden ? '' : message.textContent));

for (const [typed, stored] of [['9,5', 9.5], ['7.25', 7.25], ['9999999', 9999999], ['1500', 1500]]) {
    test(`"${typed}" typed into an exact field is the value fought with and shown`, async () => {
        const page = await openPage(link, phone);
        await typeInto(page, warrior, typed);
        assert.equal(await messageOf(page, warrior), '');
        await page.tap('#fight');
        const battle = await battleOf(page);
        assert.equal(battle.attacker.exactAttack[1], stored);
        assert.equal(Number((await page.$eval(warrior, field => field.value)).replace(',', '.')), stored);
        assert.equal(await textOf(page, 'report'), nativeCli('battle', scratchFile(JSON.stringify(battle))));
    });
}

for (const typed of ["1'000", '1 500', 'abc', '-5', '12345678', '0x10', '1e3']) {
    test(`"${typed}" typed into an exact field is refused at the field and the value in force stays`, async () => {
        const page = await openPage(link, phone);
        await typeInto(page, warrior, typed);
        const message = await messageOf(page, warrior);
        assert.match(message, /не принято/);
        assert.match(message, /действует 12\.5/);
        await page.tap('#fight');
        const battle = await battleOf(page);
        assert.equal(battle.attacker.exactAttack[1], 12.5);
        assert.equal(await page.$eval(warrior, field => field.value), '12.5');
        assert.equal(await textOf(page, 'report'), nativeCli('battle', scratchFile(JSON.stringify(battle))));
    });
}

test('Enter after a refused text fights with the value in force, which the field shows', async () => {
    const page = await openPage(link, phone);
    await typeInto(page, warrior, '1e3');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval(warrior, field => field.value), '12.5');
    const battle = await battleOf(page);
    assert.equal(battle.attacker.exactAttack[1], 12.5);
    assert.equal(await textOf(page, 'report'), nativeCli('battle', scratchFile(JSON.stringify(battle))));
});
