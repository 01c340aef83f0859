// "стартов:" beside "глубокий поиск" on the page, typed as a player types it on a phone (taps)
// and at a desktop (clicks): the deep search runs that many starts in its workers, and its
// counts, battles and winning start are the native CLI's `optimise --deep K`, with one worker as
// with three; a refused text is said so at the field and the number in force stays; the field is
// out of reach until the check box is ticked and while a run goes on; axe finds nothing in the
// strip, light or dark.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { axeViolations, battleOf, openPage, pretendCores, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { nativeCli, readText, scratchFile } from './support.mjs';
import { phoneScreen, tap } from './touch_support.mjs';

await startBrowserTests();

// A battle where a start other than the entered counts finds the best army.
const small = JSON.stringify({
    terrain: 6,
    attacker: { faction: 1, counts: [500, 400, 200, 0, 90, 0, 300, 0], retreat: 90 },
    defender: { faction: 3, counts: [0, 0, 150, 0, 40, 0, 0, 0], retreat: 90 },
});
const desktop = { width: 1280, height: 900 };
const screens = [['360 px, touch', phoneScreen], ['1280 px', desktop]];
const field = '#attacker-deep-starts';

// A press where a player makes it: a finger's tap on a phone, a click at a desktop.
const press = (page, selector) => (page.viewport().hasTouch ? tap(page, selector) : page.click(selector));

// The field pressed (its text then selected, to be typed over, as when a number field is come
// into) and `text` typed. A field being typed in is left first, by a press on the strip's text.
async function typeStarts(page, text) {
    if (await page.$eval(field, input => document.activeElement === input)) await press(page, '#attacker-optimiser .explain');
    await press(page, field);
    const selected = await page.$eval(field, input => input.value.slice(input.selectionStart, input.selectionEnd));
    assert.equal(selected, await page.$eval(field, input => input.value), 'the press selects the whole text');
    await page.keyboard.press('Backspace');
    if (text !== '') await page.keyboard.type(text);
}

const fieldState = page => page.$eval(field, input => ({
    value: input.value, disabled: input.disabled, invalid: input.getAttribute('aria-invalid'),
    message: document.getElementById(input.getAttribute('aria-describedby')).hidden
        ? '' : document.getElementById(input.getAttribute('aria-describedby')).textContent,
}));

const waitForEnd = page => page.waitForFunction(
    () => document.getElementById('optimise-attacker').textContent === 'оптимизировать', { timeout: 120000 });

// The page opened on the small battle with `cores` cores, "глубокий поиск" ticked and the step 100.
async function openSmall(viewport, cores) {
    const page = await pretendCores(await openPage(shareLink(small), viewport), cores);
    await page.select('#attacker-step', '100');
    assert.equal((await fieldState(page)).disabled, true, 'out of reach until "глубокий поиск" is ticked');
    await press(page, '#attacker-deep-search');
    assert.equal((await fieldState(page)).disabled, false);
    assert.equal((await fieldState(page)).value, '16');
    return page;
}

const native = starts => JSON.parse(nativeCli('optimise', scratchFile(small), '--side', 'attacker', '--step', '100',
                                               '--deep', String(starts), '--json'));
const ending = expected => `готово: боёв ${expected.battles}, лучшая армия найдена из старта ${expected.deep.winner + 1}`;

for (const [screen, viewport] of screens) {
    for (const starts of [5, 40]) {
        test(`at ${screen}, ${starts} starts typed give the CLI's --deep ${starts} counts, battles and winner with 1 and 3 workers`,
             async () => {
                 const expected = native(starts);
                 assert.equal(expected.deep.starts.length, starts);
                 for (const cores of [1, 3]) {
                     const page = await openSmall(viewport, cores);
                     await typeStarts(page, String(starts));
                     await press(page, '#optimise-attacker');
                     await waitForEnd(page);
                     assert.deepEqual((await battleOf(page)).attacker.counts, expected.counts, `${cores} workers`);
                     assert.equal(await textOf(page, 'attacker-progress'), ending(expected), `${cores} workers`);
                     assert.equal(await page.evaluate(() => window.workersMade), cores);
                     assert.deepEqual(await fieldState(page),
                                      { value: String(starts), disabled: false, invalid: 'false', message: '' });
                 }
             });
    }
}

test('a refused text is said so at the field, the number in force stays and is shown when the field is left', async () => {
    const page = await openSmall(phoneScreen, 2);
    await typeStarts(page, '40');
    await press(page, '#attacker-minimise-losses'); // a tap elsewhere leaves the field
    await press(page, '#attacker-minimise-losses'); // and ticks it back
    // Typed a key at a time, "1025" is refused whole: the number in force is the one the field
    // had when the finger came in, not "102".
    await typeStarts(page, '1025');
    assert.deepEqual(await fieldState(page), {
        value: '1025', disabled: false, invalid: 'true',
        message: '«1025» не принято: стартов может быть от 1 до 1024; действует 40.',
    });
    await typeStarts(page, 'пять');
    assert.equal((await fieldState(page)).message, '«пять» не принято: можно только цифры; действует 40.');
    await typeStarts(page, '');
    assert.equal((await fieldState(page)).message, 'нужно число стартов; действует 40.');
    await press(page, '#attacker-optimiser .explain');
    const left = await fieldState(page);
    assert.equal(left.value, '40');
    assert.equal(left.invalid, 'false');
    // Enter after "0007" shows the number as read.
    await typeStarts(page, '0007');
    await page.keyboard.press('Enter');
    assert.equal((await fieldState(page)).value, '7');
    await press(page, '#optimise-attacker');
    await waitForEnd(page);
    assert.equal(await textOf(page, 'attacker-progress'), ending(native(7)));
});

for (const [screen, viewport] of screens) {
    test(`at ${screen}, a number confirmed with Enter is the one a text typed on after it and refused keeps`, async () => {
        const page = await openSmall(viewport, 1);
        await typeStarts(page, '40');
        await page.keyboard.press('Enter');
        assert.equal((await fieldState(page)).value, '40');
        // Still in the field, "00" typed on makes "4000".
        await page.keyboard.type('00');
        assert.deepEqual(await fieldState(page), {
            value: '4000', disabled: false, invalid: 'true',
            message: '«4000» не принято: стартов может быть от 1 до 1024; действует 40.',
        });
        await press(page, '#attacker-optimiser .explain');
        assert.equal((await fieldState(page)).value, '40');
    });
}

// The strip's choices are read when a run starts: while it goes on they are out of reach, as in
// the window, rather than seeming to change a run they do not change.
const stripChoices = page => page.$$eval(
    ['#attacker-deep-search', '#attacker-step', '#attacker-minimum', '#attacker-minimise-losses', '#attacker-minimise-upkeep'].join(','),
    controls => controls.map(control => `${control.id}: ${control.disabled ? 'out of reach' : 'within reach'}`));

test('the field and the strip\'s choices are out of reach while a run goes on and again within reach when it is cancelled', async () => {
    const long = readText('benchmarks', 'data', 'long-attacker-optimisation.json');
    const page = await pretendCores(await openPage(shareLink(long)), 2);
    await page.select('#attacker-step', '1');
    await page.click('#attacker-deep-search');
    await typeStarts(page, '3');
    await page.click('#optimise-attacker');
    await page.waitForFunction(() => document.getElementById('attacker-progress').textContent.startsWith('глубокий поиск'),
                               { timeout: 30000 });
    assert.match(await textOf(page, 'attacker-progress'), /^глубокий поиск, стартов пройдено 0 из 3,/);
    assert.equal((await fieldState(page)).disabled, true);
    assert.ok((await stripChoices(page)).every(line => line.endsWith('out of reach')), (await stripChoices(page)).join('; '));
    await page.click('#optimise-attacker');
    assert.equal((await fieldState(page)).disabled, false);
    assert.ok((await stripChoices(page)).every(line => line.endsWith('within reach')), (await stripChoices(page)).join('; '));
    await page.click('#attacker-deep-search');
    assert.equal((await fieldState(page)).disabled, true, 'unticked, out of reach again');
    assert.equal((await fieldState(page)).value, '3');
});

for (const scheme of ['light', 'dark']) {
    for (const [screen, viewport] of screens) {
        test(`axe finds nothing in the strip with the starts field and a refusal at ${screen} (${scheme})`, async () => {
            const page = await openSmall(viewport, 1);
            await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
            assert.deepEqual(await axeViolations(page, ['#attacker-optimiser']), []);
            await typeStarts(page, '0');
            assert.notEqual((await fieldState(page)).message, '');
            assert.deepEqual(await axeViolations(page, ['#attacker-optimiser']), []);
            // The strip fits the phone's width: the page does not scroll sideways.
            assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));
        });
    }
}
