// "График боя" on the page: every point it draws is the core's course of the battle (the same
// figures the window's chart draws), in each of its three views, over the examples and
// generated battles; the rounds drawn are the report's; it follows the last battle fought and
// saves what it shows as SVG and PNG.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readableBattles } from './battle_generator.mjs';
import { battleOf, downloadedBy, openBattle, shareLink, startBrowserTests } from './browser_support.mjs';
import { jsonFiles, loadCore, readText } from './support.mjs';
import { openPhone, tap } from './touch_support.mjs';

await startBrowserTests();
const core = await loadCore();
const classes = JSON.parse(JSON.stringify(core.catalogue().classes));

const sideNames = { attacker: 'Атакующий', defender: 'Защитник' };
const outcomeText = outcome => (outcome === 1 ? 'победа' : 'поражение');

// The lines and marks the window's chart draws from `course` in `view`, each as
// name → [[round, figure], …].
function expectedFigures(course, view) {
    const figures = {};
    const last = course.lastRound;
    const rounds = list => list.map((value, round) => [round, value]);
    const retreat = side => {
        const own = course[side];
        figures[`${sideNames[side]}: потери, %`] = rounds(own.lossPercent);
        figures[`${sideNames[side]}: отступать при потерях ${own.retreatThreshold}%`] =
            [[0, own.retreatThreshold], [Math.max(last, 1), own.retreatThreshold]];
    };
    if (view === 'both') {
        for (const side of ['attacker', 'defender']) {
            figures[sideNames[side]] = rounds(course[side].value);
            figures[`${sideNames[side]}: ${outcomeText(course[side].outcome)}`] = [[last, course[side].value[last]]];
            retreat(side);
        }
    } else {
        const own = course[view];
        classes.forEach((name, slot) => {
            if (own.slotValue[0][slot] !== 0) figures[name] = rounds(own.slotValue.map(values => values[slot]));
        });
        retreat(view);
        figures[`${sideNames[view]}: ${outcomeText(own.outcome)}`] = [[last, own.lossPercent[last]]];
    }
    return figures;
}

// What the page's chart draws: name → points, the rounds it says it draws, and the report's
// round blocks.
const drawnFigures = page => page.evaluate(() => {
    const chart = document.querySelector('#chart-place svg');
    const figures = {};
    for (const element of chart.querySelectorAll('[data-points]')) {
        figures[element.dataset.name] = JSON.parse(element.dataset.points);
    }
    const reportRounds = (document.getElementById('report').textContent.match(/^-- Раунд \d+ /gm) ?? []).length;
    return { figures, rounds: Number(chart.dataset.rounds), reportRounds };
});

const generatedCount = Number(process.env.TORVIK_WEB_SHARED_BATTLES ?? 50);

// [name, battle file text]: the examples without army or magic files beside them, and generated
// battles the reader takes.
function battles() {
    const list = jsonFiles('examples').map(name => [name, readText('examples', name)])
        .filter(([, text]) => !text.includes('File"'));
    return [...list, ...readableBattles(core, 20270102, generatedCount)];
}

test('each view draws the core\'s course point for point, over as many rounds as the report has', async () => {
    const list = battles();
    assert.equal(list.length, jsonFiles('examples').length - 1 + generatedCount);
    const page = await openBattle(list[0][1]);
    for (const [name, text] of list) {
        // Each battle opened by its link, as a player follows one, and fought at once.
        await page.evaluate(link => { location.hash = link; }, shareLink(text));
        await page.waitForFunction(wanted => JSON.stringify(JSON.parse(document.getElementById('battle').value)) === wanted
                                   && !document.getElementById('report').classList.contains('outdated'),
                                   {}, JSON.stringify(JSON.parse(text)));
        const course = core.battleCourse(JSON.stringify(await battleOf(page)));
        for (const view of ['both', 'attacker', 'defender']) {
            await page.select('#chart-view', view);
            const drawn = await drawnFigures(page);
            assert.deepEqual(drawn.figures, expectedFigures(course, view), `${name} ${view}`);
            assert.equal(drawn.rounds, course.lastRound, name);
            assert.equal(drawn.reportRounds, course.lastRound, `${name}: the report's rounds`);
        }
    }
});

test('the chart follows the battle fought last and keeps it while the report is outdated', async () => {
    const page = await openPhone();
    assert.match(await page.$eval('#battle-chart', view => view.textContent), /Боя ещё не было/);
    await tap(page, '#fight');
    await page.waitForSelector('#chart-place svg');
    const first = await drawnFigures(page);
    await page.focus('#attacker-count-2');
    await page.keyboard.type('900');
    await page.keyboard.press('Tab');
    await page.waitForSelector('#report.outdated');
    assert.deepEqual(await drawnFigures(page), first, 'an outdated report keeps its battle\'s chart');
    await tap(page, '#fight');
    await page.waitForFunction(previous => document.querySelector('#chart-place svg polyline').dataset.points !== previous,
                               {}, JSON.stringify(first.figures['Атакующий']));
    const course = core.battleCourse(JSON.stringify(await battleOf(page)));
    assert.deepEqual((await drawnFigures(page)).figures, expectedFigures(course, 'both'));
    // At a phone's width the chart is drawn at the width it has, its texts at their own size.
    const size = await page.$eval('#chart-place svg', chart => ({
        width: chart.getBoundingClientRect().width, drawn: chart.width.baseVal.value, font: Number(chart.getAttribute('font-size')),
    }));
    assert.ok(size.width <= 360 && Math.abs(size.width - size.drawn) < 1 && size.font >= 12, JSON.stringify(size));
});

test('the chart is saved as an SVG of what it shows and as a PNG', async () => {
    const page = await openBattle(readText('examples', 'knight-storms-elf-fortress.json'));
    await page.waitForSelector('#chart-place svg');
    await page.select('#chart-view', 'defender');
    const svg = (await downloadedBy(page, await page.$('#chart-save-svg'))).toString('utf8');
    assert.match(svg, /^<\?xml version="1.0" encoding="UTF-8"\?>\n<svg /);
    assert.equal(svg.trim().split('\n')[1], await page.$eval('#chart-place svg', chart => new XMLSerializer().serializeToString(chart)));
    assert.match(svg, /data-name="Защитник: отступать при потерях \d+%"/);
    const png = await downloadedBy(page, await page.$('#chart-save-png'));
    assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    const width = png.readUInt32BE(16);
    assert.equal(width, 2 * await page.$eval('#chart-place svg', chart => chart.width.baseVal.value));
});
