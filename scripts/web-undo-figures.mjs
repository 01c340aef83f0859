// Measures what the page's undo steps cost: the browser storage and the tab's JavaScript heap
// after 200 steps on a full battle, every step a count typed and fought (so each keeps its own
// report), against the same page with no steps.
// Usage: node --no-experimental-fetch scripts/web-undo-figures.mjs SITE_DIR BATTLE_FILE
import { readFileSync } from 'node:fs';
import { launchChromium, serveSite, shareLink } from '../tests/web/browser_support.mjs';

const [siteDir, battleFile] = process.argv.slice(2);
const site = await serveSite(siteDir);
const browser = await launchChromium();
const heap = async page => {
    const cdp = await page.createCDPSession();
    await cdp.send('HeapProfiler.collectGarbage');
    const { usedSize } = await cdp.send('Runtime.getHeapUsage');
    await cdp.detach();
    return usedSize;
};
try {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.goto(site.address + shareLink(readFileSync(battleFile, 'utf8')));
    await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    const before = await heap(page);
    for (let step = 0; step < 100; ++step) {
        // Typed into a count (one step), then fought (another): 200 steps, each with a report.
        await page.$eval('#attacker-count-2', (field, count) => {
            field.value = String(count);
            field.dispatchEvent(new Event('input'));
        }, 1000 + step);
        await page.click('#fight');
    }
    const stored = await page.evaluate(() => ({
        steps: localStorage.getItem('torvik-undo').length,
        battle: localStorage.getItem('torvik-battle').length,
        undoText: document.getElementById('undo').textContent,
    }));
    const after = await heap(page);
    console.log(`200 steps: storage ${(stored.steps / 1024).toFixed(0)} KiB of text (the battle alone ${(stored.battle / 1024).toFixed(1)} KiB), ` +
                `heap ${((after - before) / 1024).toFixed(0)} KiB more than with none; "${stored.undoText}"`);
} finally {
    await browser.close();
    site.close();
}
