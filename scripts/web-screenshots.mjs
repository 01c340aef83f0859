// Takes pictures of the web edition's page with a battle fought, at a desktop's width and at
// a phone's (touch), on a light screen and a dark one, with Debian's chromium driven headless
// by puppeteer-core.
// Usage: node scripts/web-screenshots.mjs SITE_DIR OUT_DIR BATTLE_FILE
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium, serveSite, shareLink } from '../tests/web/browser_support.mjs';

const [siteDir, outDir, battleFile] = process.argv.slice(2);
const link = shareLink(readFileSync(battleFile, 'utf8'));
// The desktop picture holds the whole page, the report included; the phone's its first screen,
// as the phone shows it: the bar with "Расчет боя" and the outcome at its bottom.
const screens = [
    { name: 'web-desktop', viewport: { width: 1280, height: 800 }, fullPage: true },
    { name: 'web-phone', viewport: { width: 360, height: 740, hasTouch: true, isMobile: true }, fullPage: false },
];
const schemes = [{ scheme: 'light', suffix: '' }, { scheme: 'dark', suffix: '-dark' }];
const views = screens.flatMap(screen => schemes.map(({ scheme, suffix }) => ({ ...screen, scheme, name: `${screen.name}${suffix}.png` })));

const site = await serveSite(siteDir);
const browser = await launchChromium();
try {
    for (const view of views) {
        // A profile of its own, so no battle the page kept from an earlier picture comes back.
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(view.viewport);
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: view.scheme }]);
        await page.goto(site.address + link);
        await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
        // The attacker's magic editor opened by its hero, as a player looking at the battle would.
        await page.click('#attacker-hero');
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.waitForNetworkIdle();
        // The whole page in one screen, so the bar kept at the screen's bottom sits where it belongs.
        if (view.fullPage) {
            const height = await page.evaluate(() => document.documentElement.scrollHeight);
            await page.setViewport({ ...view.viewport, height });
        }
        await page.screenshot({ path: join(outDir, view.name) });
        console.log(`saved ${join(outDir, view.name)}`);
        await context.close();
    }
} finally {
    await browser.close();
    site.close();
}
