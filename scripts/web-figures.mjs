// Measures the web edition in Debian's headless chromium: the page ready (core loaded, form
// drawn) from a local server on a first visit and a later one, offline from the service worker,
// and on a slow phone (Fast 3G, CPU ×4); a fight from the tap on "Расчет боя" to the outcome
// on the screen; and the site's size as sent compressed with gzip. Medians of several runs.
// Usage: node scripts/web-figures.mjs [SITE_DIR]   (default build/web/site)
import { readFileSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { PredefinedNetworkConditions, launchChromium, serveSite, shareLink } from '../tests/web/browser_support.mjs';

const siteDir = process.argv[2] ?? 'build/web/site';
const kRuns = 7;
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const readyTime = page => page.evaluate(() => performance.getEntriesByName('torvik-ready')[0].startTime);
const ready = page => page.waitForSelector('body[data-ready="true"]', { timeout: 120000 });

const files = folder => readdirSync(folder, { withFileTypes: true }).flatMap(entry =>
    entry.isDirectory() ? files(join(folder, entry.name)) : [join(folder, entry.name)]);
const sizes = files(siteDir).map(path => ({ path: relative(siteDir, path), raw: readFileSync(path).length,
                                            gzip: gzipSync(readFileSync(path), { level: 9 }).length }));
const total = key => sizes.reduce((sum, file) => sum + file[key], 0);
console.log(`site: ${sizes.length} files, ${(total('raw') / 1024).toFixed(0)} KiB, gzip ${(total('gzip') / 1024).toFixed(0)} KiB`);
for (const file of sizes.filter(file => file.raw > 50000)) {
    console.log(`  ${file.path}: ${(file.raw / 1024).toFixed(0)} KiB, gzip ${(file.gzip / 1024).toFixed(0)} KiB`);
}

const browser = await launchChromium();
const site = await serveSite(siteDir);
const battle = shareLink(readFileSync('examples/knight-storms-elf-fortress.json', 'utf8'));
const times = { cold: [], warm: [], offline: [], slowPhone: [], fight: [] };
try {
    for (let run = 0; run < kRuns; ++run) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.goto(site.address + battle);
        await ready(page);
        times.cold.push(await readyTime(page));
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        await page.reload();
        await ready(page);
        times.warm.push(await readyTime(page));
        await page.setOfflineMode(true);
        await page.reload();
        await ready(page);
        times.offline.push(await readyTime(page));
        await context.close();
    }
    const phone = await browser.newPage();
    await phone.setViewport({ width: 360, height: 740, hasTouch: true, isMobile: true });
    await phone.goto(site.address + battle);
    await ready(phone);
    for (let run = 0; run < kRuns * 3; ++run) {
        // From the tap to the first frame drawn with the outcome line filled in.
        await phone.$eval('#outcome', outcome => { outcome.textContent = ''; });
        await phone.evaluate(() => {
            window.fightTimes = {};
            document.addEventListener('touchstart', () => { window.fightTimes.tap = performance.now(); }, { once: true, capture: true });
            new MutationObserver((_, observer) => {
                observer.disconnect();
                requestAnimationFrame(() => requestAnimationFrame(() => { window.fightTimes.shown = performance.now(); }));
            }).observe(document.getElementById('outcome'), { childList: true, characterData: true, subtree: true });
        });
        await phone.tap('#fight');
        await phone.waitForFunction(() => window.fightTimes.shown !== undefined);
        times.fight.push(await phone.evaluate(() => window.fightTimes.shown - window.fightTimes.tap));
    }
    for (let run = 0; run < 3; ++run) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({ width: 360, height: 740, hasTouch: true, isMobile: true });
        await page.emulateNetworkConditions(PredefinedNetworkConditions['Fast 3G']);
        await page.emulateCPUThrottling(4);
        await page.goto(site.address + battle);
        await ready(page);
        times.slowPhone.push(await readyTime(page));
        await context.close();
    }
} finally {
    await browser.close();
    site.close();
}
for (const [name, values] of Object.entries(times)) {
    console.log(`${name}: median ${median(values).toFixed(0)} ms of ${values.length} (${values.map(v => v.toFixed(0)).join(' ')})`);
}
