// The battle form in headless chromium, driven as a player does (typing, clicking, choosing):
// what it changes shows in the battle file, and the battle it fights gives the native CLI's
// report; waves, the optimiser's options and the phone layout.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { battleOf, openPage, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { nativeCli, readText, scratchFile, sourceDir } from './support.mjs';

await startBrowserTests();

const cliReport = battle => nativeCli('battle', scratchFile(JSON.stringify(battle)));

// Clicks the field, selects what it holds and types `text` over it, key by key.
async function typeInto(page, selector, text) {
    await page.click(selector);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.press('Backspace');
    await page.type(selector, text);
}

test('a count typed into the form and fought with the button gives the CLI report of that battle', async () => {
    const page = await openPage(shareLink(readText('examples', 'minimal.json')));
    await typeInto(page, '#attacker-count-2', '731');
    const battle = await battleOf(page);
    assert.equal(battle.attacker.counts[1], 731);
    await page.click('#fight');
    assert.equal(await textOf(page, 'report'), cliReport(battle));
    assert.equal(await textOf(page, 'error'), '');
});

test('Enter in a count field and F9 fight the battle on show', async () => {
    const page = await openPage(shareLink(readText('examples', 'minimal.json')));
    await typeInto(page, '#defender-count-2', '250');
    await page.keyboard.press('Enter');
    const battle = await battleOf(page);
    assert.equal(battle.defender.counts[1], 250);
    assert.equal(await textOf(page, 'report'), cliReport(battle));
    await page.$eval('#report', report => { report.textContent = ''; });
    await page.keyboard.press('F9');
    assert.equal(await textOf(page, 'report'), cliReport(battle));
});

test('faction, level, attack level, terrain, buildings and parameters chosen in the form reach the battle and its report', async () => {
    const page = await openPage(shareLink(readText('examples', 'minimal.json')));
    await page.select('#defender-faction', '1');
    await page.click('#attacker-level-2');
    await page.click('#attacker-level-2');
    await page.click('#army-attacker .attack-levels button:first-child');
    await page.select('#terrain', '4');
    await page.select('#building-kind', '2');
    await page.select('#building-level', '5');
    await page.click('#building-add');
    await page.select('#building-kind', '1');
    await page.select('#building-level', '3');
    await page.click('#building-add');
    await page.click('#building-add');
    await page.click('#pearl-defence');
    await page.click('#defender-renegade');
    await page.$eval('#settings', details => { details.open = true; });
    await typeInto(page, '#setting-1-maximum', '40');
    // The parameters' fields let only the keys through that the dialog lets through.
    await typeInto(page, '#setting-1-minimum', '-2x+0');
    assert.equal(await page.$eval('#setting-1-minimum', field => field.value), '-20');
    await typeInto(page, '#defender-retreat', '120');
    await page.keyboard.press('Tab');
    const battle = await battleOf(page);
    assert.equal(battle.defender.faction, 1);
    assert.deepEqual(battle.attacker.levels, [1, 3, 1, 1, 1, 1, 1, 1]);
    assert.equal(battle.attacker.attackLevel, 1);
    assert.equal(battle.terrain, 4);
    assert.deepEqual(battle.buildings.tower, [0, 0, 0, 0, 1, 0, 0]);
    assert.deepEqual(battle.buildings.fortification, [0, 0, 2, 0, 0, 0, 0]);
    assert.equal(battle.pearlDefence, true);
    assert.equal(battle.defender.renegade, true);
    assert.equal(battle.settings.hi[1], 40);
    assert.equal(battle.settings.lo[1], -20);
    assert.equal(battle.defender.retreat, 100);
    // The strip shows the tower first, then the fortifications with their count.
    const places = await page.$$eval('#building-places .place', buttons =>
        buttons.map(button => [button.dataset.kind, button.dataset.level, button.textContent]));
    assert.deepEqual(places, [['2', '5', '5x1'], ['1', '3', '3x2']]);
    await page.click('#fight');
    assert.equal(await textOf(page, 'report'), cliReport(battle));
    // A tap on a place removes one building of it.
    await page.click('#building-places .place-holder:nth-child(2) .place');
    assert.deepEqual((await battleOf(page)).buildings.fortification, [0, 0, 1, 0, 0, 0, 0]);
});

test('a monster army takes its composition and disables the slots its level lacks', async () => {
    const page = await openPage(shareLink(readText('examples', 'minimal.json')));
    await page.select('#defender-faction', '4');
    let battle = await battleOf(page);
    assert.equal(battle.defender.monsterLevel, 6);
    assert.deepEqual(battle.defender.levels, [3, 3, 3, 3, 3, 3, 3, 3]);
    assert.equal(await page.$eval('#defender-renegade', box => box.closest('label').hidden), true);
    await page.click('#defender-monsters button:nth-child(1)');
    battle = await battleOf(page);
    assert.equal(battle.defender.monsterLevel, 1);
    const disabled = await page.$$eval('#army-defender .count', fields => fields.map(field => field.disabled));
    assert.deepEqual(disabled, [false, false, false, true, true, true, true, true]);
    await page.click('#fight');
    assert.equal(await textOf(page, 'report'), cliReport(battle));
});

test('"точн." fills the exact values from the catalogue and typed values reach the battle', async () => {
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    const entered = await battleOf(page);
    await page.click('#defender-exact');
    const filled = await battleOf(page);
    assert.equal(filled.defender.attackLevel, 4);
    const shown = await page.$$eval('#defender-exact-values input', fields => fields.map(field => Number(field.value)));
    assert.deepEqual(shown, filled.defender.exactAttack);
    await typeInto(page, '#defender-exact-2', '12.5');
    const battle = await battleOf(page);
    assert.equal(battle.defender.exactAttack[1], 12.5);
    await page.click('#fight');
    assert.equal(await textOf(page, 'report'), cliReport(battle));
    // A level button leaves exact mode for the level the army had.
    await page.click('#defender-level-1');
    assert.equal((await battleOf(page)).defender.attackLevel, entered.defender.attackLevel);
});

test('the cost and upkeep figures follow the upkeep level and the pictures carry the unit hints', async () => {
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    await page.select('#attacker-upkeep-level', '5');
    const battle = await battleOf(page);
    const core = await import('./support.mjs').then(support => support.loadCore());
    const costs = core.costs(JSON.stringify(battle));
    assert.equal(await page.$eval('#attacker-cost', output => output.value), costs.attacker.costText);
    assert.equal(await page.$eval('#attacker-upkeep', output => output.value), costs.attacker.upkeepText);
    assert.equal(await page.$eval('#defender-cost', output => output.value), costs.defender.costText);
    const hints = core.hints(JSON.stringify(battle), '.');
    const title = await page.$eval('#attacker-picture-2', image => image.title);
    assert.equal(title, hints.attacker[1].replace(/\n\r/g, '\n'));
    // A tap shows the same hint in a box, for phones; the next tap closes it.
    await page.click('#attacker-picture-2');
    assert.equal(await page.$eval('.hint-box', box => box.textContent), title);
    await page.click('h1');
    assert.equal(await page.$('.hint-box'), null);
});

test('">" shows the next wave from the survivors, as the CLI counts them, and fights it', async () => {
    const path = join(sourceDir, 'examples', 'knight-storms-elf-fortress.json');
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    const first = await battleOf(page);
    assert.equal(await page.$eval('#wave-next', button => button.disabled), false);
    await page.click('#wave-next');
    const native = JSON.parse(nativeCli('battle', path, '--json'));
    const second = await battleOf(page);
    assert.deepEqual(second.attacker.counts, native.survivors.attacker.map(Math.ceil));
    assert.deepEqual(second.defender.counts, native.survivors.defender.map(Math.ceil));
    assert.equal(second.terrain, first.terrain);
    assert.equal(await textOf(page, 'wave-reset'), '2');
    assert.equal(await textOf(page, 'report'), '');
    await page.click('#fight');
    assert.equal(await textOf(page, 'report'), cliReport(second));
    await page.click('#wave-previous');
    assert.deepEqual((await battleOf(page)).defender.counts, first.defender.counts);
    assert.equal(await textOf(page, 'report'), nativeCli('battle', path));
});

test('the optimiser with the options chosen in the form finds the CLI counts', async () => {
    const path = join(sourceDir, 'examples', 'knight-storms-elf-fortress.json');
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    await page.select('#attacker-step', '1000');
    await page.click('#attacker-minimise-upkeep');
    await typeInto(page, '#attacker-minimum', '300');
    await page.click('#optimise-attacker');
    await page.waitForFunction(() => document.getElementById('optimise-attacker').textContent === 'оптимизировать',
                               { timeout: 60000 });
    const native = JSON.parse(nativeCli('optimise', path, '--side', 'attacker', '--step', '1000',
                                        '--minimum', '300', '--no-min-upkeep', '--json'));
    const battle = await battleOf(page);
    assert.deepEqual(battle.attacker.counts, native.counts);
    assert.equal(await textOf(page, 'attacker-progress'), `готово: боёв ${native.battles}`);
    assert.equal(await textOf(page, 'report'), cliReport(battle));
    // "<" shows the counts the search started from and back; "0" forgets them.
    const entered = JSON.parse(readText('examples', 'knight-storms-elf-fortress.json')).attacker.counts;
    await page.click('#attacker-restore');
    assert.deepEqual((await battleOf(page)).attacker.counts, entered);
    assert.equal(await textOf(page, 'attacker-restore'), '>');
    await page.click('#attacker-restore');
    assert.deepEqual((await battleOf(page)).attacker.counts, native.counts);
    await page.click('#attacker-forget');
    assert.deepEqual(await page.$$eval('#attacker-optimiser button', buttons => buttons.map(button => button.disabled)),
                     [false, true, true]);
});

test('at 360 px the page needs no sideways scrolling and every control lies within the screen, the magic editors open too', async () => {
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')),
                                { width: 360, height: 740, isMobile: true, hasTouch: true });
    await page.$eval('#settings', details => { details.open = true; });
    // Both magic editors, opened by their heroes.
    await page.click('#attacker-hero');
    await page.click('#defender-hero');
    await page.click('#defender-exact');
    await page.click('#fight');
    const layout = await page.evaluate(() => {
        const controls = [...document.querySelectorAll('button, input, select, textarea, summary')]
            .filter(control => control.closest('[hidden], details:not([open]) > :not(summary)') === null);
        const outside = controls.filter(control => {
            const box = control.getBoundingClientRect();
            return box.width === 0 || box.height === 0 || box.left < 0 || box.right > 360;
        }).map(control => control.id || control.outerHTML.slice(0, 80));
        const small = controls.filter(control => control.type !== 'checkbox' && control.type !== 'radio')
            .filter(control => control.getBoundingClientRect().height < 40)
            .map(control => control.id || control.outerHTML.slice(0, 80));
        return { width: document.documentElement.scrollWidth, count: controls.length, outside, small };
    });
    assert.ok(layout.width <= 360, `page width ${layout.width}`);
    assert.ok(layout.count > 60);
    assert.deepEqual(layout.outside, []);
    assert.deepEqual(layout.small, []);
});
