// Measures the web edition in headless chromium: time until the page is ready (core loaded),
// one battle from the button to the report, one count typed into the form until the form shows
// the battle's new figures, and the optimiser's battles per second on
// benchmarks/data/defender-optimisation.json. Serve build/web/site first (scripts/web.sh) and
// give its address: node benchmarks/web/page_speed.mjs http://127.0.0.1:8080/
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../../tests/web/', import.meta.url));
const puppeteer = require('puppeteer-core');
const address = process.argv[2] ?? 'http://127.0.0.1:8080/';
const battle = readFileSync(new URL('../data/defender-optimisation.json', import.meta.url), 'utf8');

const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
const page = await browser.newPage();
for (let run = 0; run < 3; ++run) {
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForSelector('body[data-ready="true"]');
    const ready = await page.evaluate(() => performance.getEntriesByName('torvik-ready')[0].startTime);
    const fight = await page.evaluate(() => {
        const start = performance.now();
        document.getElementById('fight').click();
        return performance.now() - start;
    });
    // A count typed into the form: the battle changes and the form shows the core's new view.
    const typed = await page.evaluate(() => {
        const field = document.getElementById('attacker-count-2');
        const start = performance.now();
        field.value = String(Number(field.value) + 1);
        field.dispatchEvent(new Event('input', { bubbles: true }));
        return performance.now() - start;
    });
    console.log(`page ready ${ready.toFixed(0)} ms, battle from click to report ${fight.toFixed(2)} ms, ` +
                `count typed to form redrawn ${typed.toFixed(2)} ms`);
}
const optimiser = await page.evaluate(async text => {
    const core = await createTorvikCore();
    const start = performance.now();
    const result = core.optimise(text, { side: 'defender', step: 1 });
    const seconds = (performance.now() - start) / 1000;
    return { battles: result.battles, seconds };
}, battle);
console.log(`optimiser ${optimiser.battles} battles in ${optimiser.seconds.toFixed(2)} s: ` +
            `${(optimiser.battles / optimiser.seconds).toFixed(0)} battles/s`);
// The page's own optimiser in its worker (step 100), worker start and core loading included.
await page.goto(`${address}#json=${encodeURIComponent(battle)}`, { waitUntil: 'load' });
await page.waitForSelector('body[data-ready="true"]');
const worker = await page.evaluate(async () => {
    const button = document.getElementById('optimise-defender');
    const start = performance.now();
    button.click();
    while (button.textContent !== 'оптимизировать') await new Promise(done => setTimeout(done, 5));
    const battles = Number(document.getElementById('optimiser-progress').textContent.replace(/\D/g, ''));
    return { battles, seconds: (performance.now() - start) / 1000 };
});
console.log(`optimiser in the worker: ${worker.battles} battles in ${worker.seconds.toFixed(2)} s: ` +
            `${(worker.battles / worker.seconds).toFixed(0)} battles/s`);
await browser.close();
