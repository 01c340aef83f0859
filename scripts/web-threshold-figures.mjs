// How long "Что нужно для победы" takes in the page (the core's search through the WebAssembly
// build, timed by the page around the call, as it shows under its buttons), for both sides of
// each battle file given: the median of seven presses each.
//   node --no-experimental-fetch scripts/web-threshold-figures.mjs SITE_DIR BATTLE_FILE...
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { launchChromium, serveSite, shareLink } from '../tests/web/browser_support.mjs';

const [siteDir, ...battleFiles] = process.argv.slice(2);
const site = await serveSite(siteDir);
const browser = await launchChromium();
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
try {
    for (const file of battleFiles) {
        const page = await browser.newPage();
        await page.goto(site.address + shareLink(readFileSync(file, 'utf8')));
        await page.waitForSelector('body[data-ready="true"]');
        const times = [];
        for (const side of ['attacker', 'defender']) {
            const runs = [];
            for (let run = 0; run < 7; ++run) {
                await page.click(`#threshold-find-${side}`);
                await page.waitForSelector(`#threshold-${side}`);
                runs.push(Number(await page.$eval('#threshold-place', place => place.dataset.milliseconds)));
            }
            times.push(`${side} ${median(runs).toFixed(1)} ms`);
        }
        console.log(`${basename(file)}: ${times.join(', ')}`);
        await page.close();
    }
} finally {
    await browser.close();
    site.close();
}
