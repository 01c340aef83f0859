// On a touch screen a long press (a context menu event on Android) or a tap on a picture shows
// its hint and destroys nothing; the window's right-click actions have visible controls of their
// own, a mouse's right click still does what the window's does, and "Стереть все" can be taken
// back.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { battleOf, openBattle, startBrowserTests } from './browser_support.mjs';
import { readText } from './support.mjs';
import { longPress, openPhone, tap } from './touch_support.mjs';
import { shareLink } from './browser_support.mjs';

await startBrowserTests();

const fortressText = readText('examples', 'knight-storms-elf-fortress.json');
const fortress = JSON.parse(fortressText);
const openFortressPhone = () => openPhone(shareLink(fortressText));
const hintShown = page => page.$eval('.hint-box', box => box.textContent).catch(() => '');

const presses = [
    { name: 'a long press on a unit picture', press: page => longPress(page, '#attacker-picture-2') },
    { name: 'a long press on a level button', press: page => longPress(page, '#defender-level-4') },
    { name: 'a long press on the reset "0"', press: page => longPress(page, '#attacker-reset') },
    { name: 'a tap on a building picture', press: page => tap(page, '#building-places .place') },
    { name: 'a long press on a building picture', press: page => longPress(page, '#building-places .place') },
];
for (const { name, press } of presses) {
    test(`on a phone ${name} shows its hint and changes nothing`, async () => {
        const page = await openFortressPhone();
        const before = await battleOf(page);
        await press(page);
        assert.notEqual(await hintShown(page), '');
        assert.deepEqual(await battleOf(page), before);
    });
}

test('on a phone the visible controls empty a slot, set all levels, reset the army and remove a building', async () => {
    const page = await openFortressPhone();
    await tap(page, '#attacker-empty-2');
    assert.equal((await battleOf(page)).attacker.counts[1], 0);
    await tap(page, '#defender-all-levels');
    assert.deepEqual((await battleOf(page)).defender.levels, [3, 3, 3, 3, 3, 3, 3, 3]);
    assert.equal(await page.$eval('#defender-all-levels', button => button.textContent), 'все ур. 1');
    const buildings = (await battleOf(page)).buildings;
    await tap(page, '#building-places .remove-place');
    assert.notDeepEqual((await battleOf(page)).buildings, buildings);
    await tap(page, '#attacker-reset-army');
    const attacker = (await battleOf(page)).attacker;
    assert.deepEqual(attacker.counts, [0, 0, 0, 0, 0, 0, 0, 0]);
    assert.deepEqual(attacker.magic, []);
});

test('a mouse\'s right clicks still do what the window\'s do', async () => {
    const page = await openBattle(fortressText);
    await page.click('#attacker-picture-3', { button: 'right' });
    assert.equal((await battleOf(page)).attacker.counts[2], 0);
    await page.click('#attacker-level-1', { button: 'right' });
    assert.deepEqual((await battleOf(page)).attacker.levels, [3, 3, 3, 3, 3, 3, 3, 3]);
    await page.click('#defender-reset', { button: 'right' });
    assert.deepEqual((await battleOf(page)).defender.magic, []);
});

test('"Стереть все" is taken back by "вернуть стёртое"', async () => {
    const page = await openFortressPhone();
    await tap(page, '#attacker-hero');
    await tap(page, '[data-side="attacker"] button[name="BitBtn1"]');
    assert.deepEqual((await battleOf(page)).attacker.magic, []);
    await tap(page, '[data-side="attacker"] button[name="BitBtn1Back"]');
    assert.deepEqual((await battleOf(page)).attacker, (await battleOf(await openBattle(fortressText))).attacker);
    assert.equal(await page.$eval('[data-side="attacker"] button[name="BitBtn1Back"]', button => button.hidden), true);
    assert.ok(fortress.attacker.magic.length > 0);
});
