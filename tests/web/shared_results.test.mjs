// The results a player shares and compares, through the WebAssembly core, are the native CLI's
// over every example, the golden battles and generated battles: the report in every format and
// the one-line summary (`battle --format`), what it takes to win (`threshold`), the comparison
// of two battles (`diff`), the history's figures (`battle --json`), and the chart's course,
// whose points are the report's round lines valued as the cost panel values an army.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readableBattles } from './battle_generator.mjs';
import { jsonFiles, loadCore, nativeCli, readText, scratchFile } from './support.mjs';

const core = await loadCore();
const generatedCount = Number(process.env.TORVIK_WEB_SHARED_BATTLES ?? 50);

// [name, battle file text] of every battle the page can read: the examples without army or
// magic files beside them, the golden battles and the generated ones the reader takes.
function battles() {
    const list = [];
    for (const name of jsonFiles('examples')) {
        const text = readText('examples', name);
        if (!text.includes('File"')) {
            list.push([`example ${name}`, text]);
        }
    }
    for (const name of jsonFiles('tests', 'core', 'data', 'golden')) {
        list.push([`golden ${name}`, readText('tests', 'core', 'data', 'golden', name)]);
    }
    return [...list, ...readableBattles(core, 20270101, generatedCount, 1)];
}

const all = battles().map(([name, text]) => ({ name, text, path: scratchFile(text) }));
const generated = all.filter(battle => battle.name.startsWith('generated'));

test('the generated battles are as many as asked for', () => {
    assert.equal(generated.length, generatedCount);
});

test('the report in every format and the one-line summary are the CLI\'s bytes', () => {
    for (const { name, text, path } of all) {
        for (const format of ['text', 'markdown', 'bbcode', 'html', 'line']) {
            assert.equal(core.exportBattle(text, format).text, nativeCli('battle', path, '--format', format),
                         `${name} ${format}`);
        }
    }
    assert.match(core.exportBattle(all[0].text, 'pdf').error, /ожидалось text/);
    assert.match(core.exportBattle('{"terrain": 9}', 'line').error, /^terrain: /);
});

test('what it takes to win is the CLI\'s table, as text and JSON, for both sides', () => {
    for (const { name, text, path } of all) {
        for (const side of ['attacker', 'defender']) {
            const answer = core.victoryThreshold(text, side);
            assert.equal(answer.text, nativeCli('threshold', path, '--side', side), `${name} ${side}`);
            assert.equal(answer.json, nativeCli('threshold', path, '--side', side, '--json'), `${name} ${side}`);
            // The window's table, row by row, says what the CLI's lines say.
            const { table } = answer;
            const lines = table.rows.filter(row => row.count !== '—').map(row => {
                const head = row.slot === 0 ? 'вся армия:' : `${row.slot} ${row.units}: сейчас ${row.count},`;
                const found = row.needed === null ? '' : `, стоимость ${row.costText}, потери врага ${row.enemyLossText}`;
                return `${head} нужно ${row.neededText}${found}`;
            });
            assert.equal([table.title, table.winsNowText, ...lines, table.note, ''].join('\n'), answer.text, `${name} ${side}`);
        }
    }
});

test('the whole army\'s answer means every count scaled and rounded up, at most the largest count', () => {
    assert.deepEqual(core.armyAtPercent([0, 500, 3, 1, 0, 0, 0, 9999999], 115), [0, 575, 4, 2, 0, 0, 0, 9999999]);
    assert.deepEqual(core.armyAtPercent([0, 500, 0, 0, 0, 0, 0, 0], 1), [0, 5, 0, 0, 0, 0, 0, 0]);
});

test('two battles compare as the CLI\'s diff, and a battle with itself differs in nothing', () => {
    for (let i = 0; i < all.length; ++i) {
        const first = all[i];
        const second = all[(i + 1) % all.length];
        const answer = core.compareBattleFiles(first.text, second.text);
        assert.equal(answer.text, nativeCli('diff', first.path, second.path), `${first.name} / ${second.name}`);
        assert.equal(answer.json, nativeCli('diff', first.path, second.path, '--json'));
    }
    const same = core.compareBattleFiles(all[0].text, all[0].text);
    assert.deepEqual(JSON.parse(same.json), { inputs: [], results: [] });
    const refused = core.compareBattleFiles(all[0].text, '{"terrain": 9}');
    assert.equal(refused.file, 'second');
    assert.match(refused.error, /^terrain: /);
});

test('the history\'s row of a fought battle holds the CLI\'s figures, report and summary', () => {
    for (const { name, text, path } of all) {
        const row = core.historyEntry(text, '2026-12-15 20:10:35', 3);
        const native = JSON.parse(nativeCli('battle', path, '--json'));
        assert.equal(row.time, '2026-12-15 20:10:35');
        assert.equal(row.wave, 3);
        for (const side of ['attacker', 'defender']) {
            assert.equal(row[side].armyValue, native.armyValue[side], name);
            assert.equal(row[side].lossValue, native.lossValue[side], name);
            assert.equal(row[side].survivorValue, native.survivorValue[side], name);
            assert.equal(row[side].outcome, native.outcome[side], name);
        }
        const won = side => native.outcome[side] === 1;
        assert.equal(row.outcomeText, won('attacker') && !won('defender') ? 'победил атакующий'
            : won('defender') && !won('attacker') ? 'победил защитник' : 'без победителя', name);
        assert.equal(row.report, nativeCli('battle', path));
        assert.equal(`${row.summary}\n`, nativeCli('battle', path, '--format', 'line'));
    }
    assert.match(core.historyEntry(all[0].text, '2026-02-31 10:00:00', 1).error, /время/);
    assert.match(core.historyEntry(all[0].text, '2026-12-15 20:10:35', 11).error, /волна/);
});

test('a battle file\'s history gives its rows, oldest first, each its battle\'s own', () => {
    const kept = all.slice(0, 5);
    const file = JSON.parse(all[5].text);
    file.history = kept.map(({ text }, i) => ({ time: `2026-12-15 20:1${i}:00`, wave: i + 1, battle: JSON.parse(text) }));
    const rows = core.fileHistory(JSON.stringify(file)).entries;
    assert.equal(rows.length, kept.length);
    rows.forEach((row, i) => {
        assert.equal(row.wave, i + 1);
        assert.equal(row.report, nativeCli('battle', kept[i].path));
        assert.equal(core.fight(row.battle).report, row.report);
    });
    assert.deepEqual(core.fileHistory(all[0].text).entries, []);
});

// The round blocks of a report: per block the attacker's and the defender's counts.
function roundBlocks(report) {
    const lines = report.split('\n');
    const counts = line => line.split('.')[0].split(',').map(Number);
    const blocks = [];
    lines.forEach((line, i) => {
        if (/^-{70}$/.test(line)) {
            blocks.push({ round: 0, attacker: counts(lines[i + 2]), defender: counts(lines[i + 4]) });
        } else if (line.startsWith('-- Раунд ')) {
            const round = line.includes('Воскрешение') ? 21 : Number(line.split(' ')[2]);
            blocks.push({ round, attacker: counts(lines[i + 1]), defender: counts(lines[i + 3]) });
        }
    });
    return blocks;
}

test('the chart\'s course is the report\'s round lines valued as the cost panel values them', () => {
    for (const { name, text, path } of all) {
        const course = core.battleCourse(text);
        const native = JSON.parse(nativeCli('battle', path, '--json'));
        const blocks = roundBlocks(native.report.join('\n'));
        const resurrection = blocks.pop();
        assert.equal(resurrection.round, 21, name);
        assert.equal(course.lastRound, blocks.length - 1, name);
        const valued = block => {
            const battle = JSON.parse(text);
            battle.attacker.counts = block.attacker;
            battle.defender.counts = block.defender;
            return core.costs(JSON.stringify(battle));
        };
        for (const side of ['attacker', 'defender']) {
            assert.equal(course[side].outcome, native.outcome[side], name);
            assert.equal(course[side].value.length, blocks.length);
            assert.equal(course[side].valueAfterResurrection, valued(resurrection)[side].cost, name);
            assert.equal(course[side].retreatThreshold, JSON.parse(text)[side]?.retreat ?? 100);
        }
        for (const block of blocks) {
            const cost = valued(block);
            for (const side of ['attacker', 'defender']) {
                const value = course[side].value[block.round];
                assert.equal(value, cost[side].cost, `${name} round ${block.round} ${side}`);
                const slots = course[side].slotValue[block.round].reduce((sum, v) => sum + v, 0);
                assert.ok(Math.abs(slots - value) <= 1e-6 * Math.max(1, value), `${name} round ${block.round}`);
            }
        }
    }
});
