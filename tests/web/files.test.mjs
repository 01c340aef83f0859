// Files on the page in a real browser: a battle file, an army file and a magic list file opened
// through the file inputs give the battle the CLI reads from the same files; saving gives the
// desktop program's bytes; a refused file shows the reader's message and changes nothing.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { battleOf, downloadedBy, openBattle, startBrowserTests, textOf } from './browser_support.mjs';
import { nativeBattle, nativeBattleFileBytes, nativeCli, readText, sourceDir } from './support.mjs';

await startBrowserTests();

const example = (...parts) => join(sourceDir, 'examples', ...parts);
const minimal = readText('examples', 'minimal.json');

// A folder of its own for files the test writes, or the browser downloads.
const freshFolder = () => mkdtempSync(join(tmpdir(), 'torvik-web-files-'));

function fileAt(name, contents) {
    const path = join(freshFolder(), name);
    writeFileSync(path, contents);
    return path;
}

// Hands `path` to the file input `name` and waits until the page has read it.
async function upload(page, name, path) {
    const before = await page.$eval('#battle', area => area.value);
    const input = await page.$(`input[type="file"][name="${name}"]`);
    await input.uploadFile(path);
    await page.waitForFunction(text => document.getElementById('battle').value !== text ||
                                       document.getElementById('error').textContent !== '', {}, before);
}

// Clicks the `nth` button with `caption` in the files section; the downloaded bytes.
async function downloadBy(page, caption, nth = 0) {
    const buttons = [];
    for (const button of await page.$$('#file-buttons button')) {
        if (await button.evaluate(element => element.textContent) === caption) buttons.push(button);
    }
    return downloadedBy(page, buttons[nth]);
}

// examples/with-files.json takes the attacker's army and magic from two files; the page opens
// the battle without the names and the two files through their inputs.
async function openWithFiles(page) {
    const battle = JSON.parse(readText('examples', 'with-files.json'));
    delete battle.attacker.armyFile;
    delete battle.attacker.magicFile;
    await upload(page, 'battle-file', fileAt('with-files.json', JSON.stringify(battle)));
    assert.deepEqual(await battleOf(page), battle);
    await page.select('select[name="file-side"]', 'attacker');
    await upload(page, 'army-file', example('files', 'knight-army.txt'));
    await upload(page, 'magic-file', example('files', 'knight-hero.txt'));
}

test('a battle, an army file and a magic file opened on the page give the CLI report of the battle naming them', async () => {
    const page = await openBattle(minimal);
    await openWithFiles(page);
    await page.click('#fight');
    assert.equal(await textOf(page, 'error'), '');
    assert.equal(await textOf(page, 'report'),
                 nativeCli('battle', example('with-files.json')));
});

test('saving the battle, the army and the magic list gives the desktop program bytes', async () => {
    const page = await openBattle(minimal);
    await openWithFiles(page);
    // The desktop program's bytes, with the history of the battles the page fought after them.
    const saved = await downloadBy(page, 'сохранить бой…');
    const { history, ...battle } = JSON.parse(saved.toString('utf8'));
    assert.equal(history.length, 2);
    assert.deepEqual(battle, JSON.parse(nativeBattleFileBytes(example('with-files.json')).toString('utf8')));
    assert.deepEqual(saved, nativeBattleFileBytes(fileAt('saved.json', saved)));
    assert.deepEqual(await downloadBy(page, 'сохранить', 0), readFileSync(example('files', 'knight-army.txt')));
    assert.deepEqual(await downloadBy(page, 'сохранить', 1), readFileSync(example('files', 'knight-hero.txt')));
});

test('a battle file\'s history comes back with it and is saved with the battles fought since', async () => {
    const battle = JSON.parse(minimal);
    battle.history = [
        { time: '2026-12-15 20:10:35', wave: 1, battle: JSON.parse(minimal) },
        { time: '2026-12-15 20:11:02', wave: 2, battle: { attacker: { counts: [0, 7, 0, 0, 0, 0, 0, 0] } } },
    ];
    const path = fileAt('with-history.json', JSON.stringify(battle));
    const page = await openBattle(minimal);
    // The file's battle is the one on show: only its history changes the page.
    await (await page.$('input[name="battle-file"]')).uploadFile(path);
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 3);
    // A typed count, a level (a command of the core) and a wave's battle fought in between.
    await page.click('#attacker-count-2', { clickCount: 3 });
    await page.keyboard.type('321');
    await page.click('#attacker-level-1');
    await page.click('#fight');
    const saved = JSON.parse((await downloadBy(page, 'сохранить бой…')).toString('utf8'));
    assert.equal(saved.attacker.counts[1], 321);
    // The file's battles, then the page's fight of the file and the "Расчет боя" after the edits.
    assert.deepEqual(saved.history.slice(0, 2), JSON.parse(nativeBattleFileBytes(path).toString('utf8')).history);
    assert.equal(saved.history.length, 4);
    assert.equal(saved.history[3].battle.attacker.counts[1], 321);
});

test('a battle file opened while a raw edit waits is fought as opened, and the edit still waits', async () => {
    const page = await openBattle(minimal);
    await page.click('#raw-json summary');
    const edited = (await page.$eval('#battle', area => area.value)).replace('[0, 500,', '[0, 731,');
    await page.$eval('#battle', (area, value) => {
        area.value = value;
        area.dispatchEvent(new Event('input'));
    }, edited);
    const fortress = example('knight-storms-elf-fortress.json');
    await (await page.$('input[type="file"][name="battle-file"]')).uploadFile(fortress);
    await page.waitForFunction(() => document.getElementById('attacker-count-1').value === '2000');
    assert.equal(await textOf(page, 'report'), nativeCli('battle', fortress));
    assert.equal(await page.$eval('#battle', area => area.value), edited);
    assert.equal(await page.$eval('#raw-edit', note => note.hidden), false);
});

test('a monster army file goes to the defender chosen beside the buttons', async () => {
    const page = await openBattle(minimal);
    const lines = ['4', '3', '2', '800', '2', '0', '2', '0', '2', '900', '1', '100', '1', '50', '1', '10', '1', '5'];
    const army = fileAt('monsters.txt', lines.join('\r\n') + '\r\n');
    await page.select('select[name="file-side"]', 'defender');
    await upload(page, 'army-file', army);
    const battle = await battleOf(page);
    assert.equal(battle.defender.faction, 4);
    assert.equal(battle.defender.monsterLevel, 3);
    assert.deepEqual(battle.defender.counts, [800, 0, 0, 900, 100, 50, 10, 5]);
    assert.deepEqual(battle.attacker, JSON.parse(minimal).attacker);
});

// Each refused file: the message the core gives for it, and the battle stays as it was.
const refusedFiles = [
    { input: 'army-file', name: 'army.txt', contents: '0\r\n0\r\n1\r\n10\r\n7\r\n',
      message: 'army.txt, строка 5: ожидался уровень юнита 1, 2 или 3, найдено "7".' },
    { input: 'magic-file', name: 'hero.txt', contents: '1\r\n0\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n' },
    { input: 'battle-file', name: 'battle.json', contents: '{"terrain": 12}' },
];
for (const refused of refusedFiles) {
    test(`a refused ${refused.input} shows the reader message and changes nothing`, async () => {
        const page = await openBattle(minimal);
        const before = await page.$eval('#battle', area => area.value);
        const path = fileAt(refused.name, refused.contents);
        await upload(page, refused.input, path);
        const error = await textOf(page, 'error');
        if (refused.message !== undefined) {
            assert.equal(error, refused.message);
        } else if (refused.input === 'battle-file') {
            // As the CLI words it, with the file's name where the CLI has its path.
            assert.equal(error, nativeBattle(path).stderr.trimEnd().replace(path, refused.name));
        } else {
            assert.match(error, /^hero\.txt, строка 9: файл обрывается/);
        }
        assert.equal(await page.$eval('#battle', area => area.value), before);
    });
}
