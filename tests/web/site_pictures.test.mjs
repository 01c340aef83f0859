// The site's img/ folder holds every picture the form's view names: each faction's units at
// each level, the buildings, the heroes, and the magic editor's animation.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { loadCore, sourceDir } from './support.mjs';

const imgDir = resolve(process.env.TORVIK_WEB_BUILD ?? join(sourceDir, 'build', 'web'), 'site', 'img');
const core = await loadCore();
const kRuins = core.catalogue().ruinsFaction;
const missing = names => names.filter(name => !existsSync(join(imgDir, name)));
const viewOf = battle => {
    const view = core.view(JSON.stringify(battle), '.');
    assert.equal(view.error, undefined);
    return view;
};

test('the picture of every slot at every level, and of every building, is in the site', () => {
    // The page shows the first of a slot's names that loads, trying the later ones first.
    const shown = [];
    for (let faction = 0; faction <= kRuins; ++faction) {
        for (let level = 1; level <= 3; ++level) {
            const army = { faction, levels: Array(8).fill(level) };
            if (faction === kRuins) army.monsterLevel = 1;
            for (const slot of viewOf({ attacker: army }).attacker.slots) {
                shown.push(slot.pictures.findLast(name => existsSync(join(imgDir, name))) ?? slot.pictures.at(-1));
            }
        }
    }
    const buildings = { fortification: [1, 0, 0, 0, 0, 0, 0], tower: [0, 1, 0, 0, 0, 0, 0], magicTower: [0, 0, 1, 0, 0, 0, 0] };
    const places = viewOf({ buildings }).places.map(place => place.picture);
    assert.equal(new Set(shown).size, 5 * 8 * 3);
    assert.equal(new Set(places).size, 3);
    assert.deepEqual(missing([...shown, ...places]), []);
});

test('each faction hero and the empty hero are in the site, with the magic animation', () => {
    const entry = { terrain: 0, target: 1, unitClass: 0, stat: 1, negative: 0, amount: 5, absolute: 0 };
    const heroes = [viewOf({}).attacker.hero];
    for (let faction = 0; faction <= kRuins; ++faction) {
        heroes.push(viewOf({ defender: { faction, magic: [entry] } }).defender.hero);
    }
    assert.equal(new Set(heroes).size, 6);
    assert.deepEqual(missing([...heroes, 'dm.gif']), []);
});
