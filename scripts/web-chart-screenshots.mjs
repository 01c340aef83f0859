// Takes the pictures of "График боя" and "Что нужно для победы" for the README: a battle opened
// by its link (fought at once), the attacker's table asked for, at a desktop's width and at a
// phone's (touch), light and dark.
//   node --no-experimental-fetch scripts/web-chart-screenshots.mjs SITE_DIR OUT_DIR BATTLE_FILE
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { kPictureScreens, launchChromium, openPictureTab, serveSite, shareLink } from '../tests/web/browser_support.mjs';

const [siteDir, outDir, battleFile] = process.argv.slice(2);
const site = await serveSite(siteDir);
const browser = await launchChromium();
const link = shareLink(readFileSync(battleFile, 'utf8'));
try {
    for (const [name, viewport] of Object.entries(kPictureScreens)) {
        for (const scheme of ['light', 'dark']) {
            const page = await openPictureTab(browser, site.address + link, viewport, scheme);
            await page.waitForSelector('#chart-place svg');
            await page.click('#threshold-find-attacker');
            await page.waitForSelector('#threshold-attacker');
            // The bar at the bottom of the screen would cover the views' lower rows.
            await page.$eval('#command-bar', bar => { bar.style.display = 'none'; });
            const suffix = scheme === 'dark' ? '-dark' : '';
            const chart = await page.$('#battle-chart');
            await chart.screenshot({ path: join(outDir, `web-chart-${name}${suffix}.png`) });
            if (scheme === 'light') {
                await page.select('#chart-view', 'attacker');
                await chart.screenshot({ path: join(outDir, `web-chart-slots-${name}.png`) });
            }
            const threshold = await page.$('#threshold');
            await threshold.screenshot({ path: join(outDir, `web-threshold-${name}${suffix}.png`) });
            await page.browserContext().close();
        }
    }
} finally {
    await browser.close();
    site.close();
}
