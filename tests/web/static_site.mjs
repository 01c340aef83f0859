// The built site served from a local port, as any static host serves it.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';

const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.png': 'image/png', '.gif': 'image/gif',
};

// Serves `siteDir` on a free port of 127.0.0.1: {address, close()}.
export async function serveSite(siteDir) {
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
