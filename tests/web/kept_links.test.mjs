// Share links never expire: kept_links.json holds the links the page made on 1 January 2027
// for every example ("Скопировать ссылку", "#b=") and their "#json=" form. Every later page
// must open each with the report the CLI gives for the battle the link holds. Add the links of
// a new format here when the battle file changes; never change or drop the old ones.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { inflateRawSync } from 'node:zlib';
import { openPage, startBrowserTests, textOf } from './browser_support.mjs';
import { nativeCli, readText, scratchFile } from './support.mjs';

await startBrowserTests();

const kept = JSON.parse(readText('tests', 'web', 'kept_links.json'));

// The battle file a link holds, read here without the page.
const battleIn = link => (link.startsWith('#b=')
    ? inflateRawSync(Buffer.from(link.slice(3), 'base64url')).toString('utf8')
    : decodeURIComponent(link.slice(6)));

test('the kept links cover every example and both link forms', () => {
    const forms = new Set(kept.map(({ example, link }) => `${example} ${link.slice(0, link.indexOf('=') + 1)}`));
    for (const { example } of kept) {
        assert.ok(forms.has(`${example} #b=`) && forms.has(`${example} #json=`), example);
    }
    assert.ok(kept.length >= 14);
});

for (const { example, link } of kept) {
    test(`the kept ${link.slice(0, link.indexOf('='))} link of ${example} opens with the CLI's report`, async () => {
        const page = await openPage(link);
        assert.equal(await textOf(page, 'error'), '');
        assert.equal(await textOf(page, 'report'), nativeCli('battle', scratchFile(battleIn(link))));
    });
}
