// The browser tests' download helper waits for a download to complete: a file the browser is
// still writing (here a server that sends its second half late, as a busy machine writes it)
// is read whole, never as the empty file the browser reserves its name with.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, test } from 'node:test';
import { downloadedBy, launchChromium } from './browser_support.mjs';

const firstHalf = Buffer.alloc(64 * 1024, 'a');
const secondHalf = Buffer.alloc(64 * 1024, 'b');
const server = createServer((request, response) => {
    if (request.url === '/slow.bin') {
        response.writeHead(200, {
            'content-type': 'application/octet-stream',
            'content-disposition': 'attachment; filename="slow.bin"',
            'content-length': String(firstHalf.length + secondHalf.length),
        });
        response.write(firstHalf);
        setTimeout(() => response.end(secondHalf), 700);
        return;
    }
    response.writeHead(200, { 'content-type': 'text/html' });
    response.end('<!doctype html><a id="save" href="/slow.bin" download>save</a>');
});
await new Promise(ready => server.listen(0, '127.0.0.1', ready));
const browser = await launchChromium();
after(async () => {
    await browser.close();
    server.close();
});

test('a download is read once the browser has written all of it', async () => {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const bytes = await downloadedBy(page, await page.$('#save'));
    assert.equal(bytes.length, firstHalf.length + secondHalf.length);
    assert.ok(bytes.equals(Buffer.concat([firstHalf, secondHalf])));
});
