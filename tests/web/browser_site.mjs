// Shared by the browser tests: the built site served on a free local port and Debian's
// chromium driven headless by puppeteer-core; both are closed when the test file ends.
import { mkdtempSync, readFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serveSite } from './static_site.mjs';
import { sourceDir } from './support.mjs';

const siteDir = resolve(process.env.TORVIK_WEB_BUILD ?? join(sourceDir, 'build', 'web'), 'site');
const chromium = process.env.TORVIK_CHROMIUM ?? '/usr/bin/chromium';

const site = await serveSite(siteDir);
after(() => site.close());
export const address = site.address;
export const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: ['--no-sandbox'] });
after(() => browser.close());

export const shareLink = text => `#b=${deflateRawSync(Buffer.from(text, 'utf8')).toString('base64url')}`;

// A new page showing the battle `text` (fought, as a link opens it), once the page is ready.
export async function openBattle(text) {
    const page = await browser.newPage();
    await page.goto(address + shareLink(text));
    await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    return page;
}

// Clicks `button` (an element handle) and returns the bytes of the file the page downloads.
export async function downloadedBy(page, button) {
    const folder = mkdtempSync(join(tmpdir(), 'torvik-web-download-'));
    const session = await page.createCDPSession();
    await session.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await button.click();
    const done = () => readdirSync(folder).filter(file => !file.endsWith('.crdownload'));
    for (let waited = 0; done().length === 0 && waited < 10000; waited += 20) {
        await new Promise(resume => setTimeout(resume, 20));
    }
    return readFileSync(join(folder, done()[0]));
}
