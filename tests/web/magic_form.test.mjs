// The magic list editor in a real browser: entries added, edited and removed and siege means
// typed through the page's controls make the battle file the same battle as one written by
// hand, and the page's report is the native CLI's for it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { battleOf, downloadedBy, openBattle, startBrowserTests, textOf } from './browser_support.mjs';
import { nativeBattleFileBytes, nativeCli, readText, scratchFile, sourceDir } from './support.mjs';

await startBrowserTests();

const form = side => `.magic-form[data-side="${side}"]`;
const control = (side, name) => `${form(side)} [name="${name}"]`;

const linesOf = (page, side) => page.$$eval(`${form(side)} .magic-line`, lines => lines.map(line => line.textContent));
const rowOf = (page, side) => page.$eval(form(side), section => ({
    terrain: section.querySelector('[name="ComboBoxTerr"]').value,
    target: section.querySelector('[name="ComboBoxTo"]').value,
    unitClass: section.querySelector('[name="ComboBoxKto"]').value,
    stat: section.querySelector('[name="ComboBox4to"]').value,
    sign: section.querySelector('[data-control="LabelZnak"]').textContent,
    amount: section.querySelector('[name="EditSkolko"]').value,
    unit: section.querySelector('[data-control="LabelEd"]').textContent,
}));

// Chooses item `index` of the list `name` as a player does (the change event follows).
const choose = (page, side, name, index) => page.select(control(side, name), String(index));

// Clicks into the field (its text is selected) and types over it.
async function typeInto(page, side, name, text) {
    await page.click(control(side, name));
    await page.keyboard.press('End');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Home');
    await page.keyboard.up('Shift');
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
}

async function clickLineButton(page, side, line, caption) {
    const buttons = await page.$$(`${form(side)} .magic-lines li:nth-child(${line}) button`);
    for (const button of buttons) {
        if (await button.evaluate(element => element.textContent) === caption) return button.click();
    }
    throw new Error(`no "${caption}" on line ${line}`);
}

const minimal = readText('examples', 'minimal.json');

test('entries added, edited and removed and siege means typed make the battle the CLI fights alike', async () => {
    const page = await openBattle(minimal);
    await page.click(`${form('attacker')} summary`);
    // Defence against the enemy: "ед.", and the sign turns to "-" with the target.
    await choose(page, 'attacker', 'ComboBox4to', 1);
    await choose(page, 'attacker', 'ComboBoxTo', 2);
    await typeInto(page, 'attacker', 'EditSkolko', '12');
    await page.click(control('attacker', 'Image1'));
    // Terror on the enemy reads "+".
    await choose(page, 'attacker', 'ComboBox4to', 6);
    await typeInto(page, 'attacker', 'EditSkolko', '10');
    await page.click(control('attacker', 'Image1'));
    // Attack for the own warriors.
    await choose(page, 'attacker', 'ComboBox4to', 0);
    await choose(page, 'attacker', 'ComboBoxTo', 0);
    await choose(page, 'attacker', 'ComboBoxKto', 2);
    await typeInto(page, 'attacker', 'EditSkolko', '15');
    await page.click(control('attacker', 'Image1'));
    assert.deepEqual(await linesOf(page, 'attacker'), [
        '< Все террайны >-< на противника >-< все юниты >-< защита >-< -12ед. >',
        '< Все террайны >-< на противника >-< все юниты >-< ужас >-< +10% >',
        '< Все террайны >-< на себя >-< воин >-< атака >-< +15% >',
    ]);

    // Editing the first entry puts it back into the row; Enter adds it at the end.
    await clickLineButton(page, 'attacker', 1, 'изменить');
    assert.deepEqual(await rowOf(page, 'attacker'),
                     { terrain: '0', target: '2', unitClass: '0', stat: '1', sign: '-', amount: '12', unit: 'ед.' });
    assert.equal((await linesOf(page, 'attacker')).length, 2);
    await typeInto(page, 'attacker', 'EditSkolko', '20');
    await page.keyboard.press('Enter');
    await clickLineButton(page, 'attacker', 2, 'удалить');
    assert.deepEqual(await linesOf(page, 'attacker'), [
        '< Все террайны >-< на противника >-< все юниты >-< ужас >-< +10% >',
        '< Все террайны >-< на противника >-< все юниты >-< защита >-< -20ед. >',
    ]);

    await choose(page, 'attacker', 'ComboBoxUk', 3);
    await typeInto(page, 'attacker', 'EditOb', '025');
    await page.keyboard.press('Tab');
    await page.click(`${form('defender')} summary`);
    await typeInto(page, 'defender', 'EditMag', '40');
    await page.keyboard.press('Tab');
    // The defender has no catapult: choosing it ends on the ballista.
    await choose(page, 'defender', 'ComboBox4k', 0);
    assert.equal(await page.$eval(control('defender', 'ComboBox4k'), select => select.value), '1');
    assert.equal(await page.$eval(control('attacker', 'EditOb'), input => input.value), '25');

    const expected = JSON.parse(minimal);
    expected.attacker.magic = [
        { terrain: 0, target: 3, unitClass: 0, stat: 7, negative: 0, amount: 10, absolute: 0 },
        { terrain: 0, target: 3, unitClass: 0, stat: 2, negative: 1, amount: 20, absolute: 1 },
    ];
    expected.attacker.siege = { weaponLevel: 3, towerChange: 25 };
    expected.defender.siege = { magicTowerChange: 40 };
    const battle = await battleOf(page);
    assert.deepEqual(battle.attacker.magic, expected.attacker.magic);
    assert.deepEqual(nativeBattleFileBytes(scratchFile(JSON.stringify(battle))),
                     nativeBattleFileBytes(scratchFile(JSON.stringify(expected))));
    await page.click('#fight');
    assert.equal(await textOf(page, 'report'),
                 nativeCli('battle', scratchFile(JSON.stringify(expected))));
    assert.equal(await textOf(page, 'error'), '');
});

test('the editing row follows the dialog: finishing the wounded targets the enemy healers', async () => {
    const page = await openBattle(minimal);
    await page.click(`${form('attacker')} summary`);
    await choose(page, 'attacker', 'ComboBox4to', 8);
    assert.deepEqual(await rowOf(page, 'attacker'),
                     { terrain: '0', target: '2', unitClass: '6', stat: '8', sign: '-', amount: '5', unit: '%' });
    await choose(page, 'attacker', 'ComboBoxKto', 2);
    assert.deepEqual(await rowOf(page, 'attacker'),
                     { terrain: '0', target: '2', unitClass: '2', stat: '0', sign: '-', amount: '5', unit: '%' });
    await choose(page, 'attacker', 'ComboBox4to', 6); // terror on one's own troops reads "-"
    await choose(page, 'attacker', 'ComboBoxTo', 0);
    assert.deepEqual(await rowOf(page, 'attacker'),
                     { terrain: '0', target: '0', unitClass: '0', stat: '6', sign: '-', amount: '5', unit: '%' });
});

test('an empty amount is refused with a message and adds nothing', async () => {
    const page = await openBattle(minimal);
    await page.click(`${form('defender')} summary`);
    await typeInto(page, 'defender', 'EditSkolko', '');
    await page.click(control('defender', 'Image1'));
    assert.equal(await textOf(page, 'error'),
                 'Укажите величину навыка или заклинания: целое число от 0 до 2147483647.');
    assert.deepEqual(await battleOf(page), JSON.parse(minimal));
});

test('the hero picture opens its side\'s editor; "Стереть все" clears the list and the siege means and the hero leaves', async () => {
    const page = await openBattle(readText('examples', 'knight-storms-elf-fortress.json'));
    const hero = () => page.$eval('#attacker-hero', image => image.getAttribute('src'));
    const opened = side => page.$eval(form(side), details => details.open);
    assert.equal(await hero(), 'img/geroi1.png');
    assert.deepEqual([await opened('attacker'), await opened('defender')], [false, false]);
    await page.click('#attacker-hero');
    assert.deepEqual([await opened('attacker'), await opened('defender')], [true, false]);
    await page.click(control('attacker', 'BitBtn1'));
    const battle = await battleOf(page);
    assert.deepEqual(battle.attacker.magic, []);
    assert.deepEqual(battle.attacker.siege, {
        weapon: 0, weaponLevel: 0, fortificationLoss: 0, magicTowerChange: 0, towerChange: 0, trojanHorse: 0,
        perRound: 0,
    });
    assert.deepEqual(await linesOf(page, 'attacker'), []);
    assert.equal(await hero(), 'img/geroi0.png');
    // The picture is the site's own: it loads.
    await page.waitForFunction(() => document.getElementById('attacker-hero').naturalWidth > 0);
});

test('the form loads a magic list file into its side and saves the same bytes', async () => {
    const page = await openBattle(minimal);
    const file = join(sourceDir, 'examples', 'files', 'knight-hero.txt');
    await page.click(`${form('defender')} summary`);
    const input = await page.$(`${form('defender')} input[type="file"][name="ButtonMagOpen"]`);
    await input.uploadFile(file);
    await page.waitForFunction(selector => document.querySelectorAll(selector).length > 0, {},
                               `${form('defender')} .magic-line`);
    assert.equal((await battleOf(page)).defender.magic.length, 4);
    assert.deepEqual((await battleOf(page)).attacker, JSON.parse(minimal).attacker);
    const saved = await downloadedBy(page, await page.$(control('defender', 'ButtonMagSave')));
    assert.deepEqual(saved, readFileSync(file));
});
