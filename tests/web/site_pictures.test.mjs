// The site's img/ folder holds every picture the core names for the page: each faction's units
// at each level, the buildings, the heroes, and the magic editor's animation.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { loadCore, sourceDir } from './support.mjs';

const imgDir = resolve(process.env.TORVIK_WEB_BUILD ?? join(sourceDir, 'build', 'web'), 'site', 'img');
const core = await loadCore();
const missing = names => names.filter(name => !existsSync(join(imgDir, name)));

test('every unit and building picture the core names is in the site', () => {
    const names = [];
    for (let faction = 0; faction < 5; ++faction) {
        for (let slot = 1; slot <= 8; ++slot) {
            for (let level = 1; level <= 3; ++level) names.push(core.unitPicture(faction, slot, level));
        }
    }
    for (let kind = 1; kind <= 3; ++kind) names.push(core.buildingPicture(kind));
    assert.equal(new Set(names).size, 5 * 8 * 3 + 3);
    assert.deepEqual(missing(names), []);
    assert.equal(core.unitPicture(5, 1, 1), undefined);
});

test('each faction hero and the empty hero are in the site, with the magic animation', () => {
    const entry = { terrain: 0, target: 1, unitClass: 0, stat: 1, negative: 0, amount: 5, absolute: 0 };
    const heroes = [core.heroPicture('{}', 'attacker')];
    for (let faction = 0; faction < 5; ++faction) {
        heroes.push(core.heroPicture(JSON.stringify({ defender: { faction, magic: [entry] } }), 'defender'));
    }
    assert.equal(new Set(heroes).size, 6);
    assert.deepEqual(missing([...heroes, 'dm.gif']), []);
});
