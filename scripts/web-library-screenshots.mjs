// Takes pictures of the page's undo buttons and of "Мои бои" with a few battles kept, at a
// phone's width (touch) and a desktop's, with Debian's chromium driven headless.
// Usage: node scripts/web-library-screenshots.mjs SITE_DIR OUT_DIR BATTLE_FILE
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium, serveSite, shareLink } from '../tests/web/browser_support.mjs';

const [siteDir, outDir, battleFile] = process.argv.slice(2);
const link = shareLink(readFileSync(battleFile, 'utf8'));
const screens = [
    { name: 'web-library-phone.png', viewport: { width: 360, height: 740, hasTouch: true, isMobile: true } },
    { name: 'web-library-desktop.png', viewport: { width: 1280, height: 800 } },
];

const site = await serveSite(siteDir);
const browser = await launchChromium();
try {
    for (const screen of screens) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(screen.viewport);
        await page.goto(site.address + link);
        await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
        await page.$eval('#library', details => { details.open = true; });
        for (const name of ['Эльфы у крепости', 'Эльфы, башни 5 уровня', 'Орки у леса']) {
            await page.type('#library-name', name);
            await page.click('#library-save');
        }
        // A count typed: the bar offers to take it back by name.
        await page.click('#attacker-count-2', { clickCount: 3 });
        await page.keyboard.type('2500');
        await page.click('h1');
        await page.waitForNetworkIdle();
        // The whole page in one screen, so the bar kept at the screen's bottom sits where it
        // belongs, below the library rather than over it.
        const height = await page.evaluate(() => document.documentElement.scrollHeight);
        await page.setViewport({ ...screen.viewport, height });
        const library = await (await page.$('#library')).boundingBox();
        await page.screenshot({
            path: join(outDir, screen.name),
            clip: { x: 0, y: Math.max(0, library.y - 8), width: screen.viewport.width, height: library.height + 16 },
        });
        // The bar with its undo buttons, as it shows while the form scrolls.
        await page.setViewport(screen.viewport);
        const bar = await page.$('#command-bar');
        await bar.screenshot({ path: join(outDir, screen.name.replace('library', 'undo')) });
        console.log(`saved ${join(outDir, screen.name)}`);
        await context.close();
    }
} finally {
    await browser.close();
    site.close();
}
