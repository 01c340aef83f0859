// Undo and redo on the page, driven as a player: each change is one step named as in the window
// (a run of typing in one count is one), taken back by Ctrl+Z or the button beside "Расчет
// боя" and brought again by Ctrl+Y, Ctrl+Shift+Z or "Повторить"; the steps come back after a
// reload, and while the optimiser runs nothing can be taken back.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { battleOf, fillUndoSteps, openPage, shareLink, startBrowserTests, stepsKept, textOf } from './browser_support.mjs';
import { openPhone, tap } from './touch_support.mjs';
import { readText, sourceDir } from './support.mjs';

await startBrowserTests();

const counts = async (page, side) => (await battleOf(page))[side].counts;
const reload = async page => {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
};
const buttonState = page => page.evaluate(() => ['undo', 'redo'].map(id => {
    const button = document.getElementById(id);
    return { text: button.textContent, disabled: button.disabled };
}));

async function typeInto(page, selector, typed) {
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.type(typed);
}

test('typing a count is one step "численность", taken back by Ctrl+Z and brought again by Ctrl+Y and Ctrl+Shift+Z', async () => {
    const page = await openPage();
    const start = await counts(page, 'attacker');
    assert.deepEqual(await buttonState(page), [{ text: 'Отменить', disabled: true }, { text: 'Повторить', disabled: true }]);
    await typeInto(page, '#attacker-count-3', '1234');
    assert.equal((await counts(page, 'attacker'))[2], 1234);
    assert.deepEqual((await buttonState(page))[0], { text: 'Отменить: численность', disabled: false });
    // Focus stays in the field: Ctrl+Z there takes back the whole run of typing.
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    assert.deepEqual(await counts(page, 'attacker'), start);
    assert.equal(await page.$eval('#attacker-count-3', field => field.value), String(start[2]));
    assert.deepEqual(await buttonState(page), [{ text: 'Отменить', disabled: true }, { text: 'Повторить: численность', disabled: false }]);
    await page.keyboard.down('Control');
    await page.keyboard.press('y');
    await page.keyboard.up('Control');
    assert.equal((await counts(page, 'attacker'))[2], 1234);
    await page.click('#undo');
    assert.deepEqual(await counts(page, 'attacker'), start);
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Z');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    assert.equal((await counts(page, 'attacker'))[2], 1234);
});

test('steps are named as the window names them and undo walks back through them in order', async () => {
    const page = await openPage();
    const before = await battleOf(page);
    await typeInto(page, '#attacker-count-2', '900');
    await page.click('#defender-level-2');
    await page.select('#terrain', '2');
    await page.click('#fight');
    const names = [];
    for (let step = 0; step < 4; ++step) {
        names.push((await textOf(page, 'undo')).replace('Отменить: ', ''));
        await page.click('#undo');
    }
    assert.deepEqual(names, ['расчет боя', 'террайн', 'уровень', 'численность']);
    assert.deepEqual(await battleOf(page), before);
    assert.equal(await page.$eval('#undo', button => button.disabled), true);
});

test('undoing a fight brings back the report as it was shown before it, and redoing it the new one', async () => {
    const page = await openPage();
    await page.click('#fight');
    const first = await textOf(page, 'report');
    await typeInto(page, '#attacker-count-2', '1500');
    await page.click('#fight');
    const second = await textOf(page, 'report');
    assert.notEqual(first, second);
    await page.click('#undo'); // the fight: the first report, marked outdated by the typing
    assert.equal(await textOf(page, 'report'), first);
    assert.equal(await page.$eval('#report-outdated', note => note.hidden), false);
    await page.click('#undo'); // the typing: the first report is the battle's own again
    assert.equal(await page.$eval('#report-outdated', note => note.hidden), true);
    await page.click('#redo');
    await page.click('#redo');
    assert.equal(await textOf(page, 'report'), second);
});

test('a link opened and fought is one step "загрузка боя"', async () => {
    const page = await openPage();
    const before = await battleOf(page);
    await page.evaluate(link => { location.hash = link; }, shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    await page.waitForFunction(() => document.getElementById('undo').textContent === 'Отменить: загрузка боя');
    await page.click('#undo');
    assert.deepEqual(await battleOf(page), before);
});

test('on a phone the undo button is tapped, is a thumb\'s size, and the steps survive a reload', async () => {
    const page = await openPhone();
    const start = await counts(page, 'defender');
    await tap(page, '#defender-count-4');
    await page.keyboard.type('77');
    await tap(page, '#attacker-level-1');
    const edited = await battleOf(page);
    for (const id of ['undo', 'redo']) {
        const box = await (await page.$(`#${id}`)).boundingBox();
        assert.ok(box.height >= 44 && box.width >= 44, `#${id} is ${box.width} × ${box.height}`);
    }
    await reload(page);
    assert.deepEqual(await battleOf(page), edited);
    assert.equal(await textOf(page, 'undo'), 'Отменить: уровень');
    await tap(page, '#undo');
    await tap(page, '#undo');
    assert.deepEqual(await counts(page, 'defender'), start);
    await reload(page);
    assert.deepEqual(await counts(page, 'defender'), start);
    assert.equal(await textOf(page, 'redo'), 'Повторить: численность');
});

test('a run of typing writes the steps to storage once, when it pauses, and a reload at once still keeps them', async () => {
    // The fortress example fought a hundred times: the steps to write are half a megabyte.
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    await fillUndoSteps(page);
    // Once the steps kept end at the battle and the report on show, writes are counted.
    await stepsKept(page);
    await page.evaluate(() => {
        window.stepsWritten = 0;
        const write = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
            if (key === 'torvik-undo') window.stepsWritten += 1;
            return write.call(this, key, value);
        };
    });
    await typeInto(page, '#attacker-count-3', '123456');
    assert.equal(await page.evaluate(() => window.stepsWritten), 0, 'the steps were written while typing');
    await page.waitForFunction(() => window.stepsWritten === 1);
    const typed = await battleOf(page);
    await typeInto(page, '#attacker-count-4', '7');
    const before = await battleOf(page);
    await reload(page);
    assert.deepEqual(await battleOf(page), before);
    assert.equal(await textOf(page, 'undo'), 'Отменить: численность');
    await page.click('#undo');
    assert.deepEqual(await battleOf(page), typed);
});

test('a storage without room for all the steps keeps the newest that fit, and they come back after a reload', async () => {
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    // This browser's storage takes no more than 100 000 characters of steps.
    const room = 100000;
    await page.evaluate(most => {
        const write = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
            if (key === 'torvik-undo' && value.length > most) throw new DOMException('full', 'QuotaExceededError');
            return write.call(this, key, value);
        };
    }, room);
    await fillUndoSteps(page);
    await stepsKept(page);
    const kept = await page.evaluate(() => localStorage.getItem('torvik-undo'));
    const states = JSON.parse(kept).states.length;
    assert.ok(kept.length <= room && states >= 2 && states < 201, `${states} states in ${kept.length} characters`);
    const shown = await battleOf(page);
    await reload(page);
    assert.deepEqual(await battleOf(page), shown);
    let undone = 0;
    while (!(await page.$eval('#undo', button => button.disabled))) {
        await page.click('#undo');
        ++undone;
    }
    // Each fight changed the waves alone, so after the reload it joins the count typed before it.
    assert.ok(undone >= (states - 1) / 2 - 1 && undone >= 1, `${undone} steps undone of ${states} states`);
    assert.deepEqual(await battleOf(page), JSON.parse(kept).states[0].battle);
});

test('the steps are bounded at the window\'s 200: the oldest go', async () => {
    const page = await openPage();
    const limit = 200;
    for (let step = 0; step < limit + 5; ++step) await page.click('#defender-level-1');
    let taken = 0;
    while (!(await page.$eval('#undo', button => button.disabled))) {
        await page.click('#undo');
        ++taken;
    }
    assert.equal(taken, limit);
    // Five level clicks on the oldest side of the bound stay: 1 → 2 → 3 → 1 → 2 → 3.
    assert.equal((await battleOf(page)).defender.levels[0], 3);
});

test('while the optimiser runs, undo and redo are off and Ctrl+Z changes nothing', async () => {
    const page = await openPage(shareLink(readText('benchmarks', 'data', 'long-attacker-optimisation.json')));
    await page.click('#defender-level-2');
    await page.click('#optimise-attacker');
    await page.waitForFunction(() => document.getElementById('undo').disabled);
    const during = await battleOf(page);
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    assert.deepEqual(await battleOf(page), during);
    await page.click('#optimise-attacker'); // cancelled
    await page.waitForFunction(() => !document.getElementById('undo').disabled);
    assert.equal(await textOf(page, 'undo'), 'Отменить: уровень');
});

test('"Стереть все", a battle file opened with its fight and an optimiser result with its fight are one step each', async () => {
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    const fortress = await battleOf(page);
    await page.click('#attacker-hero');
    await page.click('#magic-attacker button[name="BitBtn1"]');
    assert.notDeepEqual((await battleOf(page)).attacker.magic, fortress.attacker.magic);
    assert.equal(await textOf(page, 'undo'), 'Отменить: магия');
    await page.click('#undo');
    assert.deepEqual(await battleOf(page), fortress);

    const [chooser] = await Promise.all([
        page.waitForFileChooser(),
        page.evaluate(() => [...document.querySelectorAll('#file-buttons button')]
            .find(button => button.textContent === 'загрузить бой…').click()),
    ]);
    await chooser.accept([join(sourceDir, 'examples', 'minimal.json')]);
    await page.waitForFunction(() => document.getElementById('undo').textContent === 'Отменить: загрузка боя');
    const minimal = await battleOf(page);
    const minimalReport = await textOf(page, 'report');

    // The file's counts are the optimiser's answer already: as in the window, a result that
    // changes nothing is no step. A count typed first gives it something to fight anew.
    await page.click('#attacker-count-2', { clickCount: 3 });
    await page.keyboard.type('2000');
    const typed = await battleOf(page);
    await page.select('#attacker-step', '100');
    await page.click('#optimise-attacker');
    await page.waitForFunction(() => document.getElementById('optimise-attacker').textContent === 'оптимизировать', { timeout: 120000 });
    assert.equal(await textOf(page, 'undo'), 'Отменить: оптимизация');
    await page.click('#undo');
    // Back to the typed battle and the file's report, not to the result's counts before their fight.
    assert.deepEqual(await battleOf(page), typed);
    assert.equal(await textOf(page, 'report'), minimalReport);
    assert.equal(await textOf(page, 'undo'), 'Отменить: численность');
    await page.click('#undo');
    assert.deepEqual(await battleOf(page), minimal);
    assert.equal(await textOf(page, 'undo'), 'Отменить: загрузка боя');
    await page.click('#undo');
    assert.deepEqual(await battleOf(page), fortress);
});

test('kept steps holding a battle the reader refuses are dropped on the next visit, so undo never brings it', async () => {
    const page = await openPage();
    await typeInto(page, '#attacker-count-3', '12');
    await page.click('#defender-level-1');
    await stepsKept(page);
    await page.evaluate(() => {
        const kept = JSON.parse(localStorage.getItem('torvik-undo'));
        kept.states[0].battle.attacker.counts = [1, 2, 3];
        localStorage.setItem('torvik-undo', JSON.stringify(kept));
    });
    const edited = await battleOf(page);
    await reload(page);
    assert.deepEqual(await battleOf(page), edited);
    assert.equal(await page.$eval('#undo', button => button.disabled), true);
});

test('undo of a wave button or of "сброс волн" brings back the waves as they stood, buttons and all', async () => {
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    const waveButtons = () => page.evaluate(() => ['wave-previous', 'wave-reset', 'wave-next'].map(id => {
        const button = document.getElementById(id);
        return `${button.textContent}${button.disabled ? ' off' : ''}`;
    }));
    const firstWave = await battleOf(page);
    const atFirst = await waveButtons();
    assert.deepEqual(atFirst, ['< off', '1', '>']);
    await page.click('#wave-next');
    const atSecond = await waveButtons();
    assert.deepEqual(atSecond, ['<', '2', '> off']);
    const secondWave = await battleOf(page);
    assert.equal(await textOf(page, 'undo'), 'Отменить: следующая волна');
    await page.click('#undo');
    assert.deepEqual(await waveButtons(), atFirst);
    assert.deepEqual(await battleOf(page), firstWave);
    await page.click('#redo');
    assert.deepEqual(await waveButtons(), atSecond);
    assert.deepEqual(await battleOf(page), secondWave);
    await page.click('#wave-reset');
    assert.equal(await textOf(page, 'undo'), 'Отменить: сброс волн');
    const reset = await waveButtons();
    await page.click('#undo');
    assert.deepEqual(await waveButtons(), atSecond);
    await page.click('#redo');
    assert.deepEqual(await waveButtons(), reset);
});
