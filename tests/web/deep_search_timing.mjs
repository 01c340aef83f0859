// How long the page's deep search takes with 1, 2, 4 and 8 workers (the browser made to report
// that many cores): the defender run of benchmarks/data ending on STEP (10: 320 000 battles,
// 1: 5.6 million), 16 starts, from the
// press of "оптимизировать" to the result on show, workers' start-up included. Rounds are
// interleaved; medians are printed. Run with TORVIK_WEB_BUILD set, as the browser tests are:
//   TORVIK_WEB_BUILD=build/web node --no-experimental-fetch tests/web/deep_search_timing.mjs [ROUNDS [STEP]]
import { launchChromium, serveSite, shareLink } from './browser_support.mjs';
import { readText } from './support.mjs';

const rounds = Number(process.argv[2] ?? 5);
const step = process.argv[3] ?? '10';
const workerCounts = [1, 2, 4, 8];
const battle = readText('benchmarks', 'data', 'defender-optimisation.json');
const site = await serveSite();
const browser = await launchChromium();

async function timeOnce(cores) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(site.address + shareLink(battle));
    await page.waitForSelector('body[data-ready="true"]');
    await page.evaluate(count => {
        Object.defineProperty(navigator, 'hardwareConcurrency', { get: () => count, configurable: true });
    }, cores);
    await page.select('#defender-step', step);
    await page.click('#defender-deep-search');
    const started = Date.now();
    await page.click('#optimise-defender');
    await page.waitForFunction(() => document.getElementById('defender-progress').textContent.startsWith('готово'),
                               { timeout: 300000, polling: 5 });
    const seconds = (Date.now() - started) / 1000;
    const ended = await page.$eval('#defender-progress', output => output.textContent);
    await context.close();
    return { seconds, ended };
}

const times = Object.fromEntries(workerCounts.map(count => [count, []]));
for (let round = 0; round < rounds; ++round) {
    for (const count of workerCounts) {
        const { seconds, ended } = await timeOnce(count);
        times[count].push(seconds);
        if (round === 0) console.log(`${count} workers: ${ended}`);
    }
}
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const count of workerCounts) {
    const time = median(times[count]);
    console.log(`${count} workers: median ${time.toFixed(3)} s, speed-up ${(median(times[1]) / time).toFixed(2)}`);
}
await browser.close();
site.close();
