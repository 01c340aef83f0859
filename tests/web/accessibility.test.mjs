// axe-core, run inside the page, finds nothing to fault in any state a player meets: both
// armies, the magic editor open, the optimiser running, a message shown, an outdated report;
// light and dark.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { axeViolations as violations, fightForHistory, openPage, shareLink, startBrowserTests } from './browser_support.mjs';
import { phoneScreen } from './touch_support.mjs';
import { readText } from './support.mjs';

await startBrowserTests();

const states = {
    'both armies with a battle fought': async () => openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json'))),
    'the magic editor and the parameters open': async () => {
        const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
        await page.click('#attacker-hero');
        await page.click('#defender-hero');
        await page.click('#settings summary');
        await page.click('#raw-json summary');
        return page;
    },
    'the optimiser running': async () => {
        const page = await openPage(shareLink(readText('benchmarks', 'data', 'long-attacker-optimisation.json')));
        // Nearly two million battles: still running while axe looks.
        await page.select('#attacker-step', '10');
        await page.click('#optimise-attacker');
        await page.waitForFunction(() => document.getElementById('attacker-progress').textContent.startsWith('проход'),
                                   { timeout: 20000 });
        return page;
    },
    'a message shown': async () => openPage('#b=AAAA'),
    'an outdated report, the battle before a link offered back and a link to copy by hand': async () => {
        const first = await openPage();
        await first.click('#attacker-level-2');
        const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')), undefined, first);
        await page.click('#defender-level-3');
        await page.evaluate(() => Object.defineProperty(navigator, 'clipboard', { value: undefined }));
        await page.click('#copy-link');
        await page.evaluate(() => window.scrollTo(0, 0));
        return page;
    },
    'the exact values shown': async () => {
        const page = await openPage();
        await page.click('#attacker-exact');
        return page;
    },
};

test('each building on the strip is named with its kind, level and count', async () => {
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
    const names = await page.$$eval('#building-places button.place', buttons => buttons.map(button => button.getAttribute('aria-label')));
    assert.deepEqual(names, ['Магическая башня, уровень 4, 1 шт.', 'Обычная башня, уровень 5, 1 шт.', 'Укрепление, уровень 3, 2 шт.']);
});

for (const scheme of ['light', 'dark']) {
    for (const [state, open] of Object.entries(states)) {
        test(`axe finds nothing with ${state} (${scheme})`, async () => {
            const page = await open();
            await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
            assert.deepEqual(await violations(page), []);
        });
    }
}

// The undo buttons with a step to take back and one to bring again, and "Мои бои" open with a
// battle kept, one being renamed and one deleted (its "вернуть" shown), on a phone and a desktop.
for (const scheme of ['light', 'dark']) {
    for (const [screen, viewport] of [['360 px', phoneScreen], ['1280 px', { width: 1280, height: 900 }]]) {
        test(`axe finds nothing in the undo buttons and "Мои бои" at ${screen} (${scheme})`, async () => {
            const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')), viewport);
            await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
            await page.$eval('#library', details => { details.open = true; });
            for (const name of ['крепость', 'второй', 'третий']) {
                await page.type('#library-name', name);
                await page.click('#library-save');
            }
            await page.click('#attacker-level-1');
            await page.click('#undo');
            const rowButton = (nth, caption) => page.evaluateHandle((nth, caption) =>
                [...document.querySelectorAll('#library-list li')[nth].querySelectorAll('button')]
                    .find(button => button.textContent === caption), nth, caption);
            await (await rowButton(2, 'удалить')).click();
            await (await rowButton(1, 'переименовать')).click();
            assert.deepEqual(await violations(page, ['#undo', '#redo', '#library']), []);
        });
    }
}

// "График боя" in each of its views and "Что нужно для победы" with both sides' tables asked
// for, at a phone's width with touch and at a desktop's.
for (const scheme of ['light', 'dark']) {
    for (const [screen, viewport] of [['360 px', phoneScreen], ['1280 px', { width: 1280, height: 900 }]]) {
        test(`axe finds nothing in the battle chart and the threshold table at ${screen} (${scheme})`, async () => {
            const page = await openPage(shareLink(readText('examples', 'monsters.json')), viewport);
            await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
            await page.waitForSelector('#chart-place svg');
            for (const view of ['attacker', 'defender', 'both']) {
                await page.select('#chart-view', view);
                assert.deepEqual(await violations(page, ['#battle-chart']), [], view);
            }
            await page.click('#threshold-find-attacker');
            await page.waitForSelector('#threshold-attacker');
            assert.deepEqual(await violations(page, ['#threshold']), []);
            await page.click('#threshold-find-defender');
            await page.waitForSelector('#threshold-defender');
            assert.deepEqual(await violations(page, ['#threshold']), []);
        });
    }
}

// "История боев" open with three battles, one chosen (its report) and then two (the
// differences), on a phone and a desktop.
for (const scheme of ['light', 'dark']) {
    for (const [screen, viewport] of [['360 px', phoneScreen], ['1280 px', { width: 1280, height: 900 }]]) {
        test(`axe finds nothing in "История боев" at ${screen} (${scheme})`, async () => {
            const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')), viewport);
            await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
            await fightForHistory(page);
            await page.click('#history-table tbody tr:nth-child(1) input');
            assert.deepEqual(await violations(page, ['#history']), []);
            await page.click('#history-table tbody tr:nth-child(3) input');
            assert.deepEqual(await violations(page, ['#history']), []);
        });
    }
}
