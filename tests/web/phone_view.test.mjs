// What a player on a phone (360 px, touch) and on a tablet sees: the outcome of a fight at once,
// every message where they look, "Расчет боя" always within reach, the loading state on a slow
// phone, controls that say what they do and are large enough for a finger, the report in rows,
// the raw battle file as a saved file reads, and the site's icon.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { PredefinedNetworkConditions, openPage, shareLink, startBrowserTests } from './browser_support.mjs';
import { nativeCli, readText, scratchFile, sourceDir } from './support.mjs';

await startBrowserTests();

const kPhone = { width: 360, height: 740, hasTouch: true, isMobile: true };
const kBattle = readText('examples', 'knight-storms-elf-fortress.json');

// Whether the element is wholly on the screen as it stands now.
const onScreen = (page, selector) => page.$eval(selector, element => {
    const box = element.getBoundingClientRect();
    return !element.hidden && box.height > 0 && box.top >= 0 && box.bottom <= window.innerHeight + 0.5 &&
        box.left >= 0 && box.right <= document.documentElement.clientWidth + 0.5;
});

// The summary line of a battle file, as `torvik-battle battle --format line` writes it.
function summaryOf(battleText) {
    return nativeCli('battle', scratchFile(battleText), '--format', 'line').trimEnd();
}

test('on a phone, Enter in a count and a tap on "Расчет боя" show the outcome on the screen at once', async () => {
    const page = await openPage(shareLink(kBattle), kPhone);
    await page.tap('#defender-count-2');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('900');
    await page.keyboard.press('Enter');
    const battle = JSON.parse(kBattle);
    battle.defender.counts[1] = 900;
    assert.equal(await page.$eval('#outcome', element => element.textContent), summaryOf(JSON.stringify(battle)));
    assert.ok(await onScreen(page, '#outcome'));
    // Scrolled anywhere, "Расчет боя" is on the screen and its outcome with it.
    const height = await page.evaluate(() => document.documentElement.scrollHeight);
    for (const at of [0, 0.3, 0.6]) {
        await page.evaluate(y => window.scrollTo(0, y), Math.round(height * at));
        assert.ok(await onScreen(page, '#fight'), `scrolled to ${at}`);
    }
    await page.tap('#fight');
    assert.ok(await onScreen(page, '#outcome'));
    // "к отчету" brings the report itself into view.
    await page.tap('#outcome-report');
    await page.waitForFunction(() => document.getElementById('report').getBoundingClientRect().top < window.innerHeight / 2);
});

test('a broken link\'s message shows on the first screen, and closing it leaves the page usable', async () => {
    const page = await openPage('#b=AAAA', kPhone);
    assert.match(await page.$eval('#error', element => element.textContent), /^ссылка повреждена/);
    assert.ok(await onScreen(page, '#error'));
    await page.tap('#message-close');
    assert.equal(await page.$eval('#message', element => element.hidden), true);
    await page.tap('#fight');
    assert.ok(await onScreen(page, '#outcome'));
    // On the desktop a refused file's message is on the screen too, wherever the page stands.
    const desktop = await openPage();
    await desktop.evaluate(() => window.scrollTo(0, 0));
    const [chooser] = await Promise.all([desktop.waitForFileChooser(), desktop.click('#file-buttons button')]);
    await chooser.accept([scratchFile('{"attacker": {"counts": [1]}}')]);
    await desktop.waitForFunction(() => document.getElementById('error').textContent !== '');
    assert.ok(await onScreen(desktop, '#error'));
});

test('on a slow phone the page says it is loading and enables its commands only with the core', async () => {
    const page = await openPage('', kPhone);
    const cdp = await page.createCDPSession();
    await page.emulateNetworkConditions(PredefinedNetworkConditions['Fast 3G']);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await page.setBypassServiceWorker(true);
    await page.goto(page.url(), { waitUntil: 'domcontentloaded' });
    const early = await page.evaluate(() => ({
        loading: document.getElementById('loading').hidden ? '' : document.getElementById('loading').textContent,
        fight: document.getElementById('fight').disabled,
        ready: document.body.dataset.ready ?? 'not yet',
    }));
    assert.deepEqual(early, { loading: 'Загрузка расчета…', fight: true, ready: 'not yet' });
    await page.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
    assert.equal(await page.$eval('#fight', button => button.disabled), false);
    assert.equal(await page.$eval('#loading', element => element.hidden), true);
});

test('the first screen says what to do, and the wave, reset and optimiser controls say what they are', async () => {
    const page = await openPage('', kPhone);
    assert.ok(await onScreen(page, '.first-steps'));
    assert.match(await page.$eval('.first-steps', element => element.textContent), /нажмите «Расчет боя»/);
    const visibleText = selector => page.$eval(selector, element => element.innerText);
    assert.match(await visibleText('.waves'), /Волна/);
    assert.match(await visibleText('.waves'), /номер — начать с первой/);
    assert.equal(await visibleText('#attacker-reset'), 'обнулить');
    assert.match(await visibleText('#attacker-optimiser'), /«<» — исходные числа и обратно, «0» — забыть их/);
    assert.match(await visibleText('#attacker-optimiser'), /«мин \$ потерь»: при равных — меньше своих потерь/);
});

for (const width of [360, 768, 1024]) {
    test(`on a touch screen ${width} px wide every control is at least 44 px for a finger`, async () => {
        const page = await openPage('', { width, height: 900, hasTouch: true, isMobile: true });
        await page.click('#attacker-hero');
        await page.click('#settings summary');
        const small = await page.evaluate(() => {
            const targets = [...document.querySelectorAll('button, select, input, summary')].map(control =>
                control.type === 'checkbox' || control.type === 'radio' ? control.closest('label') : control);
            return targets.filter(target => target !== null && target.getClientRects().length > 0)
                .map(target => ({ target, box: target.getBoundingClientRect() }))
                .filter(({ box }) => box.width < 44 || box.height < 44)
                .map(({ target, box }) => `${target.id || target.name || target.textContent.trim()} ${Math.round(box.width)}×${Math.round(box.height)}`);
        });
        assert.deepEqual(small, []);
    });
}

test('the report\'s rows stay whole in a fixed-width font and scroll sideways inside the report, not the page', async () => {
    const page = await openPage('', kPhone);
    assert.equal(await page.$eval('#report', report => report.getClientRects().length), 0, 'no empty report box');
    await page.goto(page.url().replace(/#.*/, '') + shareLink(kBattle));
    await page.waitForSelector('body[data-ready="true"]');
    const report = await page.$eval('#report', element => {
        const style = getComputedStyle(element);
        return { font: style.fontFamily, whiteSpace: style.whiteSpace, wider: element.scrollWidth > element.clientWidth };
    });
    assert.match(report.font, /mono/i);
    assert.equal(report.whiteSpace, 'pre');
    assert.ok(report.wider);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
});

test('the raw battle file reads as a saved file, and an edit not yet applied outlives a change of the form', async () => {
    const page = await openPage(shareLink(readText('examples', 'minimal.json')));
    await page.click('#raw-json summary');
    const text = await page.$eval('#battle', area => area.value);
    assert.match(text, /"counts": \[0, 500, 0, 0, 0, 0, 0, 0\]/);
    const edited = text.replace('[0, 500,', '[0, 731,');
    await page.$eval('#battle', (area, value) => {
        area.value = value;
        area.dispatchEvent(new Event('input'));
    }, edited);
    assert.equal(await page.$eval('#raw-edit', note => note.hidden), false);
    await page.click('#defender-level-2');
    assert.equal(await page.$eval('#battle', area => area.value), edited);
    await page.click('#raw-apply');
    await page.click('#fight');
    const battle = JSON.parse(edited);
    assert.equal(await page.$eval('#report', element => element.textContent), nativeCli('battle', scratchFile(JSON.stringify(battle))));
    assert.equal(await page.$eval('#raw-edit', note => note.hidden), true);
});

test('the page names its icon, and the site holds it', async () => {
    const page = await openPage();
    const icons = await page.$$eval('link[rel="icon"], link[rel="manifest"]', links => links.map(link => link.href));
    for (const address of icons) {
        const status = await page.evaluate(async url => (await fetch(url)).status, address);
        assert.equal(status, 200, address);
    }
    assert.ok(icons.length >= 2);
});
