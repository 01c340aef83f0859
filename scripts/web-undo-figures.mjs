// Measures what the page's undo steps cost: the bytes the page's own core holds (its allocator's
// count, where the steps live), the core's WebAssembly memory, the browser storage and the tab's
// JavaScript heap after 200 steps on a full battle, every step a count typed and fought (so each
// keeps its own report), against the same page with no steps. Each run is a fresh profile; the
// median of the runs is printed last.
// Usage: node --no-experimental-fetch scripts/web-undo-figures.mjs SITE_DIR BATTLE_FILE [RUNS]
import { readFileSync } from 'node:fs';
import { fillUndoSteps, launchChromium, serveSite, shareLink, stepsKept } from '../tests/web/browser_support.mjs';

const [siteDir, battleFile, runsGiven] = process.argv.slice(2);
const runs = Number(runsGiven ?? 5);
const site = await serveSite(siteDir);
const browser = await launchChromium();
const heap = async page => {
    const cdp = await page.createCDPSession();
    await cdp.send('HeapProfiler.collectGarbage');
    const { usedSize } = await cdp.send('Runtime.getHeapUsage');
    await cdp.detach();
    return usedSize;
};
// The page's core module, caught as the page makes it, and what it holds now.
const keepPageCore = page => page.evaluateOnNewDocument(() => {
    let make;
    Object.defineProperty(window, 'createTorvikCore', {
        configurable: true,
        get: () => make,
        set: given => {
            make = async (...options) => {
                window.pageCore = await given(...options);
                return window.pageCore;
            };
        },
    });
});
const coreHolds = page => page.evaluate(() => ({ allocated: window.pageCore.allocatedBytes(), memory: window.pageCore.HEAP8.length }));
const kib = bytes => (bytes / 1024).toFixed(0);

async function measure() {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await keepPageCore(page);
        await page.goto(site.address + shareLink(readFileSync(battleFile, 'utf8')));
        await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
        const before = { heap: await heap(page), core: await coreHolds(page) };
        await fillUndoSteps(page);
        await stepsKept(page);
        const stored = await page.evaluate(() => ({
            steps: localStorage.getItem('torvik-undo').length,
            battle: localStorage.getItem('torvik-battle').length,
            undoText: document.getElementById('undo').textContent,
        }));
        const after = { heap: await heap(page), core: await coreHolds(page) };
        return {
            core: after.core.allocated - before.core.allocated,
            memory: after.core.memory - before.core.memory,
            memoryAfter: after.core.memory,
            heap: after.heap - before.heap,
            storage: stored.steps,
            battle: stored.battle,
            undoText: stored.undoText,
        };
    } finally {
        await context.close();
    }
}

try {
    const measured = [];
    for (let run = 0; run < runs; ++run) {
        const figures = await measure();
        measured.push(figures);
        console.log(`run ${run + 1}: core allocator ${kib(figures.core)} KiB more, WebAssembly memory ` +
                    `${kib(figures.memory)} KiB more (${kib(figures.memoryAfter)} KiB in all), storage ` +
                    `${kib(figures.storage)} KiB of text, JavaScript heap ${kib(figures.heap)} KiB more; "${figures.undoText}"`);
    }
    const median = key => {
        const sorted = measured.map(figures => figures[key]).sort((a, b) => a - b);
        return sorted[Math.floor(sorted.length / 2)];
    };
    console.log(`200 steps, median of ${runs}: the core holds ${kib(median('core'))} KiB more than with none ` +
                `(its WebAssembly memory grew by ${kib(median('memory'))} KiB), storage ${kib(median('storage'))} KiB of text ` +
                `(the battle alone ${(measured[0].battle / 1024).toFixed(1)} KiB), JavaScript heap ${kib(median('heap'))} KiB more`);
} finally {
    await browser.close();
    site.close();
}
