// Takes the pictures of "Что если" for the README: a battle opened by its link, a grid of two
// counts built, at a desktop's width and at a phone's (touch).
//   node --no-experimental-fetch scripts/web-whatif-screenshots.mjs SITE_DIR OUT_DIR BATTLE_FILE X_AXIS Y_AXIS
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { kPictureScreens, launchChromium, openPictureTab, serveSite, shareLink } from '../tests/web/browser_support.mjs';

const [siteDir, outDir, battleFile, ...axes] = process.argv.slice(2);
const site = await serveSite(siteDir);
const browser = await launchChromium();
const link = shareLink(readFileSync(battleFile, 'utf8'));
try {
    for (const [name, viewport] of Object.entries(kPictureScreens)) {
        const page = await openPictureTab(browser, site.address + link, viewport);
        for (const [index, axisText] of axes.entries()) {
            const axis = index === 0 ? 'x' : 'y';
            const [key, range] = axisText.split('=');
            await page.select(`#whatif-${axis}-input`, key);
            for (const [at, part] of ['from', 'to', 'step'].entries()) {
                await page.$eval(`#whatif-${axis}-${part}`, (field, value) => { field.value = value; }, range.split(':')[at]);
            }
        }
        await page.click('#whatif-run');
        await page.waitForFunction(() => document.getElementById('whatif-status').textContent.startsWith('Карта рассчитана'),
                                   { timeout: 60000 });
        await page.select('#whatif-measure', 'ratio');
        await page.$eval('#command-bar', bar => { bar.style.display = 'none'; });
        await (await page.$('#whatif')).screenshot({ path: join(outDir, `web-whatif-${name}.png`) });
        await page.browserContext().close();
    }
} finally {
    await browser.close();
    site.close();
}
