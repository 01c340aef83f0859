// Shared by the browser tests: the built site served on a free local port, Debian's chromium
// driven by puppeteer-core (no browser download), and share links of battle files.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve } from 'node:path';
import { after } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { sourceDir } from './support.mjs';

const siteDir = resolve(process.env.TORVIK_WEB_BUILD ?? join(sourceDir, 'build', 'web'), 'site');
const chromium = process.env.TORVIK_CHROMIUM ?? '/usr/bin/chromium';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };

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
after(() => server.close());
export const address = `http://127.0.0.1:${server.address().port}/`;

export const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: ['--no-sandbox'] });
after(() => browser.close());

export const shareLink = text => `#b=${deflateRawSync(Buffer.from(text, 'utf8')).toString('base64url')}`;

// A new tab with the page opened at `fragment`, once the page is ready.
export async function openPage(fragment = '', viewport = { width: 1280, height: 900 }) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(address + fragment);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    return page;
}

export const textOf = (page, id) => page.$eval(`#${id}`, element => element.textContent);
// The battle file the page holds, from its raw JSON field.
export const battleOf = async page => JSON.parse(await page.$eval('#battle', area => area.value));
