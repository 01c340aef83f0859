// The page's history and undo over generated battles, held to the native CLI: each battle opened
// by its link and fought, then changed (a count typed, or the terrain) and fought again; every
// history row holds `torvik-battle battle --json`'s figures for the battle fought, two
// neighbouring rows compare as `torvik-battle diff --json` lists them, and undo walks back
// through every step to the exact battle file each showed, redo forward again. A phone does the
// same for one battle by taps.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readableBattles } from './battle_generator.mjs';
import { battleOf, historyDifferences, historyRows, openPage, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { loadCore, nativeCli, scratchFile } from './support.mjs';
import { openPhone, tap } from './touch_support.mjs';

await startBrowserTests();
const core = await loadCore();
const generatedCount = Number(process.env.TORVIK_WEB_SHARED_BATTLES ?? 50);

// The battle file the page holds, as its raw field shows it (laid out as a saved file reads).
const shownFile = page => page.$eval('#battle', area => area.value);

// Money as the window writes it: rounded up, "'" between groups of three digits.
const grouped = value => String(value === Math.trunc(value) ? value : Math.trunc(value) + 1).replace(/\B(?=(\d{3})+(?!\d))/g, "'");
// A share of losses as the window writes it: tenths rounded half to even, a decimal comma.
function percent(loss, army) {
    const tenths = (army > 0 ? loss / army * 100 : 0) * 10;
    const below = Math.floor(tenths);
    const rounded = tenths - below > 0.5 || (tenths - below === 0.5 && below % 2 !== 0) ? below + 1 : below;
    return `${Math.trunc(rounded / 10)},${rounded % 10} %`;
}

// A history row's cells from the number on: what the native CLI says of the battle file fought.
function expectedRow(number, battle, wave) {
    const native = JSON.parse(nativeCli('battle', scratchFile(JSON.stringify(battle)), '--json'));
    const won = side => native.outcome[side] === 1;
    const outcome = won('attacker') && !won('defender') ? 'победил атакующий'
        : won('defender') && !won('attacker') ? 'победил защитник' : 'без победителя';
    const loss = side => `${grouped(Math.max(native.lossValue[side], 0))} (${percent(native.lossValue[side], native.armyValue[side])})`;
    return [String(number), wave, grouped(native.armyValue.attacker), grouped(native.armyValue.defender), outcome,
        loss('attacker'), loss('defender')];
}

// The battle `text` opened by its link, as a player follows one, and fought at once.
async function openLink(page, text) {
    await page.evaluate(link => { location.hash = link; }, shareLink(text));
    await page.waitForFunction(wanted => JSON.stringify(JSON.parse(document.getElementById('battle').value)) === wanted
                               && !document.getElementById('report').classList.contains('outdated'),
                               {}, JSON.stringify(JSON.parse(text)));
}

// The first count field a player can type into, or null when no slot takes one.
const typableCount = page => page.evaluate(() => {
    for (const side of ['attacker', 'defender']) {
        for (let slot = 1; slot <= 8; ++slot) {
            const field = document.getElementById(`${side}-count-${slot}`);
            if (!field.disabled && !field.closest('[hidden]')) return `#${side}-count-${slot}`;
        }
    }
    return null;
});

// One change: a count typed into `field` (a new value, as one input), else another terrain.
async function change(page, field) {
    if (field !== null) {
        await page.$eval(field, shown => {
            shown.value = shown.value === '1234' ? '4321' : '1234';
            shown.dispatchEvent(new Event('input'));
        });
        return;
    }
    await page.$eval('#terrain', terrain => {
        terrain.value = String((Number(terrain.value) + 1) % terrain.options.length);
        terrain.dispatchEvent(new Event('change'));
    });
}

// The undo (or redo) button pressed `times` times in a row: after each press, the battle file
// then on show and the two buttons' texts.
const cross = (page, id, times) => page.evaluate((button, count) => {
    const text = name => document.getElementById(name).textContent;
    return Array.from({ length: count }, () => {
        document.getElementById(button).click();
        return { file: document.getElementById('battle').value, undo: text('undo'), redo: text('redo') };
    });
}, id, times);

test('over generated battles the history holds the CLI\'s figures, neighbours compare as its diff, and undo gives back every step\'s battle file', async () => {
    const battles = readableBattles(core, 20270103, generatedCount);
    assert.equal(battles.length, generatedCount);
    const page = await openPage();
    await page.$eval('#history', details => { details.open = true; });
    // Per step: the battle file on show before it and the name undo gives it.
    const steps = [];
    const fought = [];
    // The battle file on show, and the wave of the battle fought last.
    const shown = () => page.evaluate(() => ({
        file: document.getElementById('battle').value, wave: document.getElementById('wave-reset').textContent,
    }));
    let now = await shown();
    const step = async (name, act) => {
        steps.push({ before: now.file, name });
        await act();
        now = await shown();
    };
    const foughtNow = () => fought.push({ battle: JSON.parse(now.file), wave: now.wave });
    for (const [index, [, text]] of battles.entries()) {
        await step('загрузка боя', () => openLink(page, text));
        foughtNow();
        // Every other battle a count typed, the rest another terrain (a count when none takes one).
        const field = index % 2 === 0 ? await typableCount(page) : null;
        await step(field === null ? 'террайн' : 'численность', () => change(page, field));
        await step('расчет боя', () => page.click('#fight'));
        foughtNow();
    }
    const last = await shownFile(page);

    const rows = await historyRows(page);
    assert.equal(rows.length, fought.length);
    for (const [index, { battle, wave }] of fought.entries()) {
        const row = rows[index];
        assert.match(row[1], /^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d$/);
        assert.deepEqual([row[0], ...row.slice(2)], expectedRow(index + 1, battle, wave), `row ${index + 1}`);
    }

    // Each two neighbours chosen: the same battle before and after a change, or two battles.
    const choose = nth => page.$eval(`#history-table tbody tr:nth-child(${nth}) input`, box => box.click());
    for (let first = 1; first < fought.length; ++first) {
        await choose(first);
        await choose(first + 1);
        const diff = nativeCli('diff', scratchFile(JSON.stringify(fought[first - 1].battle)),
                               scratchFile(JSON.stringify(fought[first].battle)), '--json');
        assert.deepEqual(await historyDifferences(page), JSON.parse(diff), `rows ${first} and ${first + 1}`);
        await choose(first);
        await choose(first + 1);
    }

    // Undo back through every step, redo forward again (the keys are the other tests' part).
    const undone = await cross(page, 'undo', steps.length);
    for (const [index, after] of undone.entries()) {
        const back = steps.length - 1 - index;
        assert.equal(after.file, steps[back].before, `undo of step ${back + 1}, ${steps[back].name}`);
        assert.equal(after.redo, `Повторить: ${steps[back].name}`);
        assert.equal(after.undo, back > 0 ? `Отменить: ${steps[back - 1].name}` : 'Отменить');
    }
    assert.equal(await page.$eval('#undo', button => button.disabled), true);
    const redone = await cross(page, 'redo', steps.length);
    for (const [forward, after] of redone.entries()) {
        assert.equal(after.file, forward + 1 < steps.length ? steps[forward + 1].before : last, `redo of step ${forward + 1}`);
        assert.equal(after.undo, `Отменить: ${steps[forward].name}`);
    }
});

test('on a phone a generated battle is changed, fought, compared and undone by taps', async () => {
    const [[, text]] = readableBattles(core, 20270104, 1);
    const page = await openPhone(shareLink(text));
    const opened = await shownFile(page);
    const first = await battleOf(page);
    const field = await typableCount(page);
    assert.notEqual(field, null);
    await tap(page, field);
    await page.$eval(field, shown => shown.select());
    await page.keyboard.type('777');
    const typed = await shownFile(page);
    await tap(page, '#fight');
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 2);
    const second = await battleOf(page);

    await tap(page, '#history > summary');
    const rows = await historyRows(page);
    assert.deepEqual([rows[0][0], ...rows[0].slice(2)], expectedRow(1, first, '1'));
    assert.deepEqual([rows[1][0], ...rows[1].slice(2)], expectedRow(2, second, '1'));
    await tap(page, '#history-table tbody tr:nth-child(1) label');
    await tap(page, '#history-table tbody tr:nth-child(2) label');
    const diff = nativeCli('diff', scratchFile(JSON.stringify(first)), scratchFile(JSON.stringify(second)), '--json');
    assert.deepEqual(await historyDifferences(page), JSON.parse(diff));
    assert.ok(JSON.parse(diff).inputs.length > 0);

    assert.equal(await textOf(page, 'undo'), 'Отменить: расчет боя');
    await tap(page, '#undo');
    assert.equal(await shownFile(page), typed);
    assert.equal(await textOf(page, 'undo'), 'Отменить: численность');
    await tap(page, '#undo');
    assert.equal(await shownFile(page), opened);
    await tap(page, '#redo');
    assert.equal(await shownFile(page), typed);
});
