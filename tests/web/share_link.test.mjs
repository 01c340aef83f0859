// Share links: a battle survives the round trip through "#b=", links made by another raw
// DEFLATE writer open, "#json=" is read, and a damaged link gives a message, never a battle.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import { packedSpaces } from './huge_link.mjs';
import { readText, sourceDir } from './support.mjs';

const pageDir = join(sourceDir, 'src', 'web', 'page');
const bundle = join(mkdtempSync(join(tmpdir(), 'torvik-link-')), 'share_link.mjs');
execFileSync(join(pageDir, 'node_modules', '.bin', 'esbuild'),
             [join(pageDir, 'share_link.ts'), '--bundle', '--format=esm', '--log-level=warning', `--outfile=${bundle}`]);
const { readFragment, shareFragment } = await import(bundle);

const battle = readText('examples', 'knight-storms-elf-fortress.json');

test('a battle comes back unchanged from its share link', async () => {
    const fragment = await shareFragment(battle);
    assert.match(fragment, /^#b=[A-Za-z0-9_-]+$/);
    assert.ok(fragment.length < battle.length);
    assert.deepEqual(await readFragment(fragment), { battle });
});

test('a link packed by another raw DEFLATE writer opens', async () => {
    const packed = deflateRawSync(Buffer.from(battle, 'utf8'), { level: 9 }).toString('base64url');
    assert.deepEqual(await readFragment(`#b=${packed}`), { battle });
});

test('a percent-encoded battle after "#json=" is read as it stands', async () => {
    assert.deepEqual(await readFragment(`#json=${encodeURIComponent(battle)}`), { battle });
});

test('an address without a battle holds none', async () => {
    assert.equal(await readFragment(''), null);
    assert.equal(await readFragment('#report'), null);
});

test('damaged links give a message instead of a battle', async () => {
    const packed = deflateRawSync(Buffer.from(battle, 'utf8')).toString('base64url');
    for (const fragment of ['#b=not*base64', `#b=${packed.slice(0, packed.length / 2)}`, '#b=AAAA', '#json=%E0%A4%A']) {
        const contents = await readFragment(fragment);
        assert.ok(contents !== null && 'error' in contents, fragment);
        assert.match(contents.error, /^ссылка повреждена/);
    }
});

test('a link unpacking to more than the reader takes is refused in Russian, one just within it is read', async () => {
    const huge = await readFragment(`#b=${packedSpaces(1000)}`);
    assert.match(huge.error, /^ссылка слишком велика: битва в ней длиннее 4 МиБ/);
    const spaces = ' '.repeat(4 * 1024 * 1024 - 2);
    assert.deepEqual(await readFragment(`#b=${deflateRawSync(Buffer.from(`${spaces}{}`)).toString('base64url')}`),
                     { battle: `${spaces}{}` });
    assert.match((await readFragment(`#json=${'%20'.repeat(4 * 1024 * 1024 + 1)}`)).error, /^ссылка слишком велика/);
});
