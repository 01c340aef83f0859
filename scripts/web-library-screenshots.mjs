// Takes pictures of the page's undo buttons and of "Мои бои" with a few battles kept, at a
// phone's width (touch) and a desktop's, with Debian's chromium driven headless.
// Usage: node scripts/web-library-screenshots.mjs SITE_DIR OUT_DIR BATTLE_FILE
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium, openPictureTab, sectionPicture, serveSite, shareLink } from '../tests/web/browser_support.mjs';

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
        const page = await openPictureTab(browser, site.address + link, screen.viewport);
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
        await sectionPicture(page, '#library', screen.viewport, join(outDir, screen.name));
        // The bar with its undo buttons, as it shows while the form scrolls.
        await page.setViewport(screen.viewport);
        const bar = await page.$('#command-bar');
        await bar.screenshot({ path: join(outDir, screen.name.replace('library', 'undo')) });
        console.log(`saved ${join(outDir, screen.name)}`);
        await page.browserContext().close();
    }
} finally {
    await browser.close();
    site.close();
}
