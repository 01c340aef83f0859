// In a real browser (Debian's chromium, headless): a share link of each example opens the
// battle and fights it at once, and #report holds exactly what the native CLI prints; a link
// that does not decode or holds a refused battle shows the message in #error.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { battleOf, openBattle, openPage, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { jsonFiles, nativeCli, readText, scratchFile, sourceDir } from './support.mjs';
import { packedSpaces } from './huge_link.mjs';

await startBrowserTests();

// The report and the message of the page opened at `fragment`, once it is ready.
async function shownAt(fragment) {
    const page = await openPage(fragment);
    return { report: await textOf(page, 'report'), error: await textOf(page, 'error') };
}

for (const name of jsonFiles('examples').filter(file => !readText('examples', file).includes('File"'))) {
    test(`the share link of ${name} shows the CLI's report`, async () => {
        const page = await shownAt(shareLink(readText('examples', name)));
        assert.equal(page.error, '');
        assert.equal(page.report, nativeCli('battle', join(sourceDir, 'examples', name)));
    });
}

test('a link that does not decode shows why and no report', async () => {
    const page = await shownAt('#b=AAAA');
    assert.equal(page.report, '');
    assert.match(page.error, /^ссылка повреждена/);
});

test('a tiny link of a gigabyte of spaces is refused in Russian within seconds, the battle on show kept', async () => {
    const page = await openPage();
    const before = await page.$eval('#battle', area => area.value);
    const link = `#b=${packedSpaces(1000)}`;
    const started = Date.now();
    await page.evaluate(fragment => { location.hash = fragment; }, link);
    await page.waitForFunction(() => document.getElementById('error').textContent !== '', { timeout: 60000 });
    // Seconds, not the minutes and gigabytes of unpacking it all.
    assert.ok(Date.now() - started < 5000, `${Date.now() - started} ms`);
    assert.match(await textOf(page, 'error'), /^ссылка слишком велика: битва в ней длиннее 4 МиБ/);
    assert.equal(await page.$eval('#battle', area => area.value), before);
});

test('a link holding a refused battle shows the reader message', async () => {
    const page = await shownAt(`#json=${encodeURIComponent('{"attacker": {"counts": [0, 12000000, 0, 0, 0, 0, 0, 0]}}')}`);
    assert.equal(page.report, '');
    assert.equal(page.error, 'attacker.counts[1]: ожидалось целое число от 0 до 9999999, найдено: 12000000');
});

test('a battle file edited in the raw JSON field and fought with the button shows the CLI report of that battle', async () => {
    const battle = JSON.parse(readText('examples', 'minimal.json'));
    const page = await openBattle(JSON.stringify(battle));
    battle.attacker.counts[1] = 731;
    await page.$eval('#battle', (area, text) => { area.value = text; }, JSON.stringify(battle));
    await page.click('#fight');
    const report = await page.$eval('#report', element => element.textContent);
    assert.equal(report, nativeCli('battle', scratchFile(JSON.stringify(battle))));
});

test('the optimiser in the worker finds the CLI counts and the page fights the optimised battle', async () => {
    const path = join(sourceDir, 'examples', 'knight-storms-elf-fortress.json');
    const page = await openBattle(readText('examples', 'knight-storms-elf-fortress.json'));
    // The caption right after the press, read in the same click: this short search may be over
    // before the test could look.
    await page.$eval('#optimise-defender', button => button.addEventListener('click', () => {
        button.dataset.captionAfterPress = button.textContent;
    }));
    await page.click('#optimise-defender');
    assert.equal(await page.$eval('#optimise-defender', button => button.dataset.captionAfterPress), 'отмена');
    await page.waitForFunction(() => document.getElementById('optimise-defender').textContent === 'оптимизировать',
                               { timeout: 60000 });
    const native = JSON.parse(nativeCli('optimise', path, '--side', 'defender', '--step', '100', '--json'));
    assert.deepEqual((await battleOf(page)).defender.counts, native.counts);
    assert.equal(await page.$eval('#defender-progress', element => element.textContent), `готово: боёв ${native.battles}`);
    const report = await page.$eval('#report', element => element.textContent);
    assert.equal(report, nativeCli('optimise', path, '--side', 'defender', '--step', '100').replace(/^counts:.*\n/, ''));
});

test('pressing the optimiser button again cancels and leaves the battle as entered', async () => {
    // At step 10 a search of nearly two million battles, a second or more: still running when
    // the button is pressed again. (At the start step of 100 it is over in some tens of
    // milliseconds, before the worker shows a progress line.)
    const text = readText('benchmarks', 'data', 'long-attacker-optimisation.json');
    const page = await openBattle(text);
    await page.select('#attacker-step', '10');
    const before = await page.$eval('#report', element => element.textContent);
    const battleBefore = await battleOf(page);
    // Pressed again from inside the page on the first progress line, before the page handles
    // any later message of the worker, so that no machine is too slow or too fast for the press.
    const captions = await page.evaluate(() => new Promise(resolve => {
        const button = document.getElementById('optimise-attacker');
        const progress = document.getElementById('attacker-progress');
        let running = '';
        const observer = new MutationObserver(() => {
            if (progress.textContent.startsWith('проход')) {
                observer.disconnect();
                button.click();
                resolve([running, button.textContent]);
            } else if (button.textContent === 'оптимизировать') {
                observer.disconnect();
                resolve([running, 'the search ended before its first progress line']);
            }
        });
        const changes = { childList: true, characterData: true, subtree: true };
        observer.observe(progress, changes);
        observer.observe(button, changes);
        button.click();
        running = button.textContent;
    }));
    assert.deepEqual(captions, ['отмена', 'оптимизировать']);
    await new Promise(done => setTimeout(done, 3000));
    assert.deepEqual(await battleOf(page), battleBefore);
    assert.equal(await page.$eval('#report', element => element.textContent), before);
    assert.equal(await page.$eval('#attacker-progress', element => element.textContent), 'отменено: численность осталась как была');
});

test('a short link that unpacks to 4 MiB of empty objects shows the reader message in seconds', async () => {
    const text = `{"history":[${Array(1398000).fill('{}').join(',')}]}`;
    const fragment = shareLink(text);
    assert.ok(fragment.length < 10000, `${fragment.length} characters`);
    // The reader once took minutes on such a text; the page is ready within its usual wait.
    const start = performance.now();
    const page = await shownAt(fragment);
    assert.equal(page.report, '');
    assert.match(page.error, /^history: /);
    console.log(`a ${fragment.length}-character link of ${text.length} bytes shown in ${Math.round(performance.now() - start)} ms`);
});
