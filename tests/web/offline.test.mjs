// The site as an installed, offline page: its service worker keeps exactly the site's files
// under the version's name, the page then loads, fights and optimises with the network cut and
// the server stopped, a new version waits until the player takes it, and a part that cannot be
// loaded is said on the page.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, test } from 'node:test';
import { launchChromium, serveSite, shareLink } from './browser_support.mjs';
import { nativeCli, readText, sourceDir } from './support.mjs';

const builtSite = resolve(process.env.TORVIK_WEB_BUILD ?? join(sourceDir, 'build', 'web'), 'site');
const browser = await launchChromium();
after(() => browser.close());

const kBattle = 'knight-storms-elf-fortress.json';

// A copy of the built site in a folder of its own, so that a test can change it.
function siteCopy() {
    const folder = mkdtempSync(join(tmpdir(), 'torvik-site-'));
    cpSync(builtSite, folder, { recursive: true });
    return folder;
}

function filesUnder(folder, base = folder) {
    return readdirSync(folder, { withFileTypes: true }).flatMap(entry =>
        entry.isDirectory() ? filesUnder(join(folder, entry.name), base) : [relative(base, join(folder, entry.name))]);
}

// A tab of a fresh browser profile (no service worker yet) at `address`, once the page is ready
// and its service worker controls it.
async function firstVisit(address, fragment = '') {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(address + fragment);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    return { context, page };
}

const ready = page => page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
const keptFiles = page => page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return { names, files: (await cache.keys()).map(request => new URL(request.url).pathname.slice(1)) };
});

test('the service worker keeps exactly the site\'s files, under the name of the version the build wrote', async () => {
    const site = await serveSite(builtSite);
    const { context, page } = await firstVisit(site.address);
    try {
        const { version } = JSON.parse(readFileSync(join(builtSite, 'site-files.json'), 'utf8'));
        const kept = await keptFiles(page);
        assert.deepEqual(kept.names, [`torvik-site-${version}`]);
        const site = filesUnder(builtSite).filter(file => file !== 'service-worker.js' && file !== 'site-files.json');
        assert.deepEqual(kept.files.sort(), ['', ...site].sort());
        // Installable: the manifest names the page and an icon the site holds.
        const manifest = JSON.parse(readFileSync(join(builtSite, 'manifest.webmanifest'), 'utf8'));
        assert.equal(manifest.display, 'standalone');
        assert.ok(manifest.icons.some(icon => icon.sizes === '256x256' && site.includes(icon.src)));
        const cdp = await page.createCDPSession();
        // The test's fresh profile is an incognito one, where nothing installs; nothing else may stand in the way.
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors.filter(error => error.errorId !== 'in-incognito'), []);
    } finally {
        await context.close();
        site.close();
    }
});

test('after one visit the page loads, fights, shows new pictures and optimises with no network and no server', async () => {
    const site = await serveSite(builtSite);
    const link = shareLink(readText('examples', kBattle));
    const { context, page } = await firstVisit(site.address, link);
    try {
        site.close();
        await page.setOfflineMode(true);
        await page.reload();
        await ready(page);
        // A reload gives back the battle the browser keeps (the link's, as the link was
        // taken before), to be fought with the button.
        await page.click('#fight');
        assert.equal(await page.$eval('#report', element => element.textContent),
                     nativeCli('battle', join(sourceDir, 'examples', kBattle)));
        // A faction not shown before: its pictures come from the kept site.
        await page.select('#attacker-faction', '2');
        await page.waitForFunction(() => [...document.querySelectorAll('#army-attacker .unit-picture')]
            .every(picture => picture.complete && picture.naturalWidth > 1 && picture.src.includes('img3')), { timeout: 10000 });
        await page.select('#attacker-faction', '0');
        await page.click('#optimise-defender');
        await page.waitForFunction(() => document.getElementById('optimise-defender').textContent === 'оптимизировать',
                                   { timeout: 60000 });
        const native = JSON.parse(nativeCli('optimise', join(sourceDir, 'examples', kBattle), '--side', 'defender',
                                            '--step', '100', '--json'));
        assert.equal(await page.$eval('#defender-progress', element => element.textContent), `готово: боёв ${native.battles}`);
        assert.equal(await page.$eval('#loading', element => element.hidden), true);
        assert.equal(await page.$eval('#error', element => element.textContent), '');
    } finally {
        await context.close();
    }
});

test('a new version of the site waits for "обновить", then replaces the kept one whole', async () => {
    const folder = siteCopy();
    const site = await serveSite(folder);
    const { context, page } = await firstVisit(site.address);
    try {
        const before = await keptFiles(page);
        // The next version: a changed style sheet, and so a new list and version.
        const css = readFileSync(join(folder, 'page.css'), 'utf8');
        writeFileSync(join(folder, 'page.css'), `${css}\n/* next version */\n`);
        const worker = readFileSync(join(folder, 'service-worker.js'), 'utf8');
        writeFileSync(join(folder, 'service-worker.js'), worker.replace(/kSiteVersion = "[^"]*"/, 'kSiteVersion = "next"'));
        await page.reload();
        await ready(page);
        await page.waitForSelector('#update-notice:not([hidden])', { timeout: 20000 });
        // Until taken, the page runs on the kept version alone.
        const shownCss = () => page.evaluate(async () => (await fetch('page.css')).text());
        assert.equal(await shownCss(), css);
        assert.deepEqual((await keptFiles(page)).names.includes(before.names[0]), true);
        await Promise.all([page.waitForNavigation(), page.click('#update-take')]);
        await ready(page);
        assert.deepEqual((await keptFiles(page)).names, ['torvik-site-next']);
        assert.match(await shownCss(), /next version/);
        assert.equal(await page.$eval('#update-notice', element => element.hidden), true);
    } finally {
        await context.close();
        site.close();
    }
});

test('without the kept site, a part that cannot be loaded is said on the page and the page goes on', async () => {
    const site = await serveSite(builtSite);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    try {
        await page.setBypassServiceWorker(true);
        await page.goto(site.address);
        await ready(page);
        await page.setOfflineMode(true);
        // The optimiser's worker cannot be fetched.
        await page.click('#optimise-attacker');
        await page.waitForFunction(() => document.getElementById('error').textContent !== '', { timeout: 20000 });
        assert.match(await page.$eval('#error', element => element.textContent), /^Не удалось запустить оптимизатор/);
        assert.equal(await page.$eval('#optimise-attacker', element => element.textContent), 'оптимизировать');
        // Pictures of a faction not shown before.
        await page.select('#defender-faction', '3');
        await page.waitForFunction(() => document.getElementById('loading').textContent.startsWith('Не удалось загрузить картинку'),
                                   { timeout: 20000 });
        // The page still fights.
        await page.click('#fight');
        assert.notEqual(await page.$eval('#report', element => element.textContent), '');
    } finally {
        await context.close();
        site.close();
    }
});

test('a core that does not load, and a page opened as a file, say so instead of waiting forever', async () => {
    const site = await serveSite(builtSite);
    const page = await browser.newPage();
    const filePage = await browser.newPage();
    try {
        await page.setRequestInterception(true);
        page.on('request', request => (request.url().endsWith('.wasm') ? request.abort() : request.continue()));
        await page.goto(site.address);
        await page.waitForFunction(() => document.getElementById('loading').className === 'failed', { timeout: 20000 });
        assert.match(await page.$eval('#loading', element => element.textContent), /^Не удалось загрузить расчет/);
        assert.equal(await page.$eval('#fight', button => button.disabled), true);
        await filePage.goto(pathToFileURL(join(builtSite, 'index.html')).href);
        await filePage.waitForFunction(() => document.getElementById('loading').className === 'failed', { timeout: 20000 });
        assert.match(await filePage.$eval('#loading', element => element.textContent), /file:\/\//);
    } finally {
        await page.close();
        await filePage.close();
        site.close();
    }
});
