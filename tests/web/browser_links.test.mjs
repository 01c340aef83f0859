// In a real browser (Debian's chromium, headless): a share link of each example opens the
// battle and fights it at once, and #report holds exactly what the native CLI prints; a link
// that does not decode or holds a refused battle shows the message in #error.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { battleOf, openBattle, openPage, shareLink, startBrowserTests, textOf } from './browser_support.mjs';
import { jsonFiles, nativeCli, readText, scratchFile, sourceDir } from './support.mjs';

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

test('a link holding a refused battle shows the reader message', async () => {
    const page = await shownAt(`#json=${encodeURIComponent('{"attacker": {"counts": [0, 12000000, 0, 0, 0, 0, 0, 0]}}')}`);
    assert.equal(page.report, '');
    assert.equal(page.error, 'attacker.counts[1]: must be a whole number from 0 to 9999999, found 12000000');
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
    assert.equal(await page.$eval('#optimiser-progress', element => element.textContent), `боёв ${native.battles}`);
    const report = await page.$eval('#report', element => element.textContent);
    assert.equal(report, nativeCli('optimise', path, '--side', 'defender', '--step', '100').replace(/^counts:.*\n/, ''));
});

test('pressing the optimiser button again cancels and leaves the battle as entered', async () => {
    // A search of some eighty thousand battles: it is still running when the button is pressed.
    const text = readText('benchmarks', 'data', 'long-attacker-optimisation.json');
    const page = await openBattle(text);
    const before = await page.$eval('#report', element => element.textContent);
    const battleBefore = await battleOf(page);
    // Pressed again from inside the page as soon as the first progress line shows, so that a
    // slow test machine cannot let the search end before the press.
    const captions = await page.evaluate(async () => {
        const button = document.getElementById('optimise-attacker');
        const progress = document.getElementById('optimiser-progress');
        button.click();
        const running = button.textContent;
        while (!progress.textContent.startsWith('проход')) await new Promise(done => setTimeout(done, 2));
        button.click();
        return [running, button.textContent];
    });
    assert.deepEqual(captions, ['отмена', 'оптимизировать']);
    await new Promise(done => setTimeout(done, 3000));
    assert.deepEqual(await battleOf(page), battleBefore);
    assert.equal(await page.$eval('#report', element => element.textContent), before);
    assert.equal(await page.$eval('#optimiser-progress', element => element.textContent), '');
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
