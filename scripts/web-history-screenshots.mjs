// Takes pictures of the page's "История боев" with three battles fought (the last a wave's)
// and two of them compared, at a phone's width (touch, also on a dark screen) and a desktop's,
// with Debian's chromium driven headless.
// Usage: node scripts/web-history-screenshots.mjs SITE_DIR OUT_DIR BATTLE_FILE
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fightForHistory, launchChromium, openPictureTab, sectionPicture, serveSite, shareLink } from '../tests/web/browser_support.mjs';

const [siteDir, outDir, battleFile] = process.argv.slice(2);
const link = shareLink(readFileSync(battleFile, 'utf8'));
const phone = { width: 360, height: 740, hasTouch: true, isMobile: true };
const screens = [
    { name: 'web-history-phone.png', viewport: phone, scheme: 'light' },
    { name: 'web-history-phone-dark.png', viewport: phone, scheme: 'dark' },
    { name: 'web-history-desktop.png', viewport: { width: 1280, height: 800 }, scheme: 'light' },
];

const site = await serveSite(siteDir);
const browser = await launchChromium();
try {
    for (const screen of screens) {
        const page = await openPictureTab(browser, site.address + link, screen.viewport, screen.scheme);
        await fightForHistory(page);
        await page.click('#history-table tbody tr:nth-child(1) input');
        await page.click('#history-table tbody tr:nth-child(2) input');
        await page.waitForNetworkIdle();
        await sectionPicture(page, '#history', screen.viewport, join(outDir, screen.name));
        console.log(`saved ${join(outDir, screen.name)}`);
        await page.browserContext().close();
    }
} finally {
    await browser.close();
    site.close();
}
