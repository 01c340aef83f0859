// Takes pictures of the web edition's page with a battle fought, at a desktop's width and at
// a phone's, with Debian's chromium driven headless by puppeteer-core.
// Usage: node scripts/web-screenshots.mjs SITE_DIR OUT_DIR BATTLE_FILE
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium, serveSite, shareLink } from '../tests/web/browser_support.mjs';

const [siteDir, outDir, battleFile] = process.argv.slice(2);
const link = shareLink(readFileSync(battleFile, 'utf8'));
// The desktop picture holds the whole page, the report included; the phone's its first screens.
const views = [
    { name: 'web-desktop.png', width: 1280, height: 900, fullPage: true },
    { name: 'web-phone.png', width: 360, height: 2000, fullPage: false },
];

const site = await serveSite(siteDir);
const browser = await launchChromium();
try {
    for (const view of views) {
        // A profile of its own, so no battle the page kept from an earlier picture comes back.
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({ width: view.width, height: view.height });
        await page.goto(site.address + link);
        await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
        // The attacker's magic editor opened by its hero, as a player looking at the battle would.
        await page.click('#attacker-hero');
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.waitForNetworkIdle();
        await page.screenshot({ path: join(outDir, view.name), fullPage: view.fullPage });
        console.log(`saved ${join(outDir, view.name)}`);
        await context.close();
    }
} finally {
    await browser.close();
    site.close();
}
