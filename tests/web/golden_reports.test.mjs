// The WebAssembly core gives the recorded reports and, for every example battle, exactly what
// the native CLI prints.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { join } from 'node:path';
import { jsonFiles, loadCore, nativeCli, readText, sourceDir } from './support.mjs';

const core = await loadCore();

for (const name of jsonFiles('tests', 'core', 'data', 'golden')) {
    test(`golden report ${name} is the recorded one`, () => {
        const output = core.fight(readText('tests', 'core', 'data', 'golden', name));
        assert.equal(output.error, undefined);
        assert.equal(output.report, readText('tests', 'core', 'data', 'golden', name.replace(/\.json$/, '.txt')));
    });
}

// A battle file naming army or magic files is read with them by the CLI; the page has no
// files beside it and refuses such a battle with the reader's message.
const examplesWithoutFiles = jsonFiles('examples').filter(name => !readText('examples', name).includes('File"'));

for (const name of examplesWithoutFiles) {
    test(`example ${name} gives the CLI's report and JSON`, () => {
        const path = join(sourceDir, 'examples', name);
        const output = core.fight(readText('examples', name));
        assert.equal(output.report, nativeCli('battle', path));
        assert.equal(output.json, nativeCli('battle', path, '--json'));
    });
}

test('a battle naming an army file is refused with the reader message', () => {
    const output = core.fight(readText('examples', 'with-files.json'));
    assert.match(output.error, /^attacker\.armyFile: /);
    assert.equal(output.report, undefined);
});
