// Shared by the browser tests and the screenshot script: the built site served on a free local
// port, Debian's chromium driven by puppeteer-core (no browser download), share links of
// battle files, and what the page holds.
import { mkdtempSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { after, afterEach } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { sourceDir } from './support.mjs';

// The slow networks a phone meets (for the loading tests and the figures).
export { PredefinedNetworkConditions } from 'puppeteer-core';

const builtSite = resolve(process.env.TORVIK_WEB_BUILD ?? join(sourceDir, 'build', 'web'), 'site');
const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.png': 'image/png', '.gif': 'image/gif', '.svg': 'image/svg+xml', '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
};

// Serves `siteDir` on a free port of 127.0.0.1, as any static host serves it: {address, close()}.
export async function serveSite(siteDir = builtSite) {
    const server = createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
        try {
            const body = readFileSync(join(siteDir, name.replace(/\.\./g, '')));
            response.writeHead(200, { 'content-type': types[extname(name)] ?? 'application/octet-stream' });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise(ready => server.listen(0, '127.0.0.1', ready));
    return { address: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export function launchChromium() {
    return puppeteer.launch({
        executablePath: process.env.TORVIK_CHROMIUM ?? '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
    });
}

export const shareLink = text => `#b=${deflateRawSync(Buffer.from(text, 'utf8')).toString('base64url')}`;

let session = null;
const openTabs = [];
const openContexts = [];

// Called once at the top of a browser test file: serves the built site and starts chromium for
// the file's tests; both close when they end, and each test's tabs when it ends.
export async function startBrowserTests() {
    const site = await serveSite();
    const browser = await launchChromium();
    afterEach(async () => {
        await Promise.all(openTabs.splice(0).map(page => page.close()));
        await Promise.all(openContexts.splice(0).map(context => context.close()));
    });
    after(async () => {
        await browser.close();
        site.close();
    });
    session = { address: site.address, browser };
}

// A new tab with the page opened at `fragment`, once the page is ready; it closes when the test
// ends. Each tab is a browser profile of its own (the page keeps its battle in the browser's
// storage), unless `beside` names a tab whose profile it shares.
export async function openPage(fragment = '', viewport = { width: 1280, height: 900 }, beside = null) {
    const context = beside?.browserContext() ?? await session.browser.createBrowserContext();
    const page = await context.newPage();
    openTabs.push(page);
    if (beside === null) openContexts.push(context);
    await page.setViewport(viewport);
    await page.goto(session.address + fragment);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    return page;
}

// A new tab showing the battle file `text`, fought as a link opens it.
export const openBattle = text => openPage(shareLink(text));

// The tab's browser says it has `cores` cores from now on, and the workers the page makes are
// counted in window.workersMade.
export async function pretendCores(page, cores) {
    await page.evaluate(count => {
        Object.defineProperty(navigator, 'hardwareConcurrency', { get: () => count, configurable: true });
        const Original = Worker;
        window.workersMade = 0;
        window.Worker = class extends Original {
            constructor(...args) {
                super(...args);
                window.workersMade += 1;
            }
        };
    }, cores);
    return page;
}

export const textOf = (page, id) => page.$eval(`#${id}`, element => element.textContent);
// The battle file the page holds, from its raw JSON field.
export const battleOf = async page => JSON.parse(await page.$eval('#battle', area => area.value));

// Clicks `button` (an element handle) and returns the bytes of the file the page downloads, once
// the browser says the download is complete: the file is named by the download's id and read
// only after its last byte is written, however busy the machine.
export async function downloadedBy(page, button) {
    const folder = mkdtempSync(join(tmpdir(), 'torvik-web-download-'));
    const cdp = await page.browser().target().createCDPSession();
    try {
        // A tab with a profile of its own downloads in that profile's context.
        const context = page.browserContext().id;
        await cdp.send('Browser.setDownloadBehavior', {
            behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true,
            ...(context === undefined ? {} : { browserContextId: context }),
        });
        const finished = new Promise((resolveDownload, rejectDownload) => {
            cdp.on('Browser.downloadProgress', progress => {
                if (progress.state === 'completed') {
                    resolveDownload(progress.guid);
                } else if (progress.state === 'canceled') {
                    rejectDownload(new Error('the browser cancelled the download'));
                }
            });
        });
        let timer;
        const late = new Promise((_, rejectLate) => {
            timer = setTimeout(() => rejectLate(new Error('no download completed within 30 s')), 30000);
        });
        await button.click();
        const guid = await Promise.race([finished, late]).finally(() => clearTimeout(timer));
        return readFileSync(join(folder, guid));
    } finally {
        await cdp.detach();
    }
}

// Saves a picture of the element `selector` at `path`, the whole page in one screen of
// `viewport`'s width, so the bar kept at the screen's bottom sits below the element rather
// than over it; the tab keeps that screen.
export async function sectionPicture(page, selector, viewport, path) {
    const height = await page.evaluate(() => document.documentElement.scrollHeight);
    await page.setViewport({ ...viewport, height });
    const section = await (await page.$(selector)).boundingBox();
    await page.screenshot({
        path, clip: { x: 0, y: Math.max(0, section.y - 8), width: viewport.width, height: section.height + 16 },
    });
}

// A hundred counts typed into the attacker's warriors, each fought: 200 undo steps, each keeping
// a report of its own.
export async function fillUndoSteps(page) {
    for (let fight = 0; fight < 100; ++fight) {
        await page.$eval('#attacker-count-2', (field, count) => {
            field.value = String(count);
            field.dispatchEvent(new Event('input'));
        }, 1000 + fight);
        await page.click('#fight');
    }
}

// Waits until the undo steps the page keeps in storage end at the battle and the report on show
// (the page writes them once a run of changes pauses).
export const stepsKept = page => page.waitForFunction(() => {
    const kept = JSON.parse(localStorage.getItem('torvik-undo'));
    const state = kept?.states[kept.current];
    return state !== undefined && JSON.stringify(state.battle) === JSON.stringify(JSON.parse(document.getElementById('battle').value)) &&
        kept.reports[state.report] === document.getElementById('report').textContent;
});

// The history's rows as the player reads them, cell by cell (the checkbox's cell left out).
export const historyRows = page => page.$$eval('#history-table tbody tr',
    found => found.map(row => [...row.cells].slice(1).map(cell => cell.textContent)));
// The differences of the two battles chosen in the history, as `torvik-battle diff --json`
// lists them: {inputs, results}, each [{key, label, first, second}].
export const historyDifferences = page => page.$$eval('#history-differences table', tables => {
    const list = table => [...table.tBodies[0].rows].filter(row => row.dataset.key !== undefined)
        .map(row => ({ key: row.dataset.key, label: row.cells[0].textContent, first: row.cells[1].textContent, second: row.cells[2].textContent }));
    return { inputs: list(tables[0]), results: list(tables[1]) };
});

// On a tab showing a battle, "История боев" opened and two more battles fought: the attacker's
// first level changed and "Расчет боя", then a wave's battle (three rows with the page's own).
export async function fightForHistory(page) {
    await page.$eval('#history', details => { details.open = true; });
    await page.click('#attacker-level-1');
    await page.click('#fight');
    await page.click('#wave-next');
    await page.waitForFunction(() => document.querySelectorAll('#history-table tbody tr').length === 3);
}

// For the picture scripts: a tab of a profile of its own in `browser` at `viewport`, on a
// `scheme` screen, with the page at `address` ready. Close its browserContext() when done.
// The two screens the README's pictures show: a desktop's and a phone's (touch, sharp).
export const kPictureScreens = {
    desktop: { width: 1280, height: 900 },
    phone: { width: 360, height: 740, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
};

export async function openPictureTab(browser, address, viewport, scheme = 'light') {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await page.goto(address);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    return page;
}

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The rules axe-core, run inside the page, finds broken on the page as it stands, each with the
// elements it names. `within` (selectors) keeps axe to those parts of the page.
export async function axeViolations(page, within = null) {
    await page.evaluate(axeSource);
    return page.evaluate(async within => {
        // Targets of 24 px at least (WCAG 2.2), which axe leaves out unless asked.
        const result = await window.axe.run(within === null ? document : { include: within.map(selector => [selector]) },
                                             { rules: { 'target-size': { enabled: true } } });
        return result.violations.map(rule => `${rule.id}: ${rule.nodes.map(node => node.target.join(' ')).join(', ')}`);
    }, within);
}
