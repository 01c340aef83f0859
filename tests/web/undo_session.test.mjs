// The page's undo and redo through the WebAssembly core: the window's undo history over battle
// files. A run of typing in one field is one step, undo gives back the battle and the report
// on show, the last 200 steps are kept, a new change drops what redo had, and the history
// saved for a reload comes back with the same steps while a damaged one changes nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { loadCore, readText, sourceDir } from './support.mjs';

const core = await loadCore();
const start = readText('examples', 'minimal.json');

// The complete battle file of `text`, as the core writes it.
const complete = text => JSON.parse(new TextDecoder().decode(core.saveBattleFile(text).bytes));

function withCount(count, slot = 1) {
    const battle = JSON.parse(start);
    battle.attacker.counts[slot] = count;
    return JSON.stringify(battle);
}

test('typing a count digit by digit is one step, and undo and redo cross it whole', () => {
    const steps = new core.UndoSteps();
    assert.deepEqual(steps.start(start, ''), { undo: '', redo: '' });
    for (const count of [9, 90, 900]) {
        assert.equal(steps.record(withCount(count), '', 'численность', 'count:attacker:2').recorded, true);
    }
    assert.deepEqual(steps.names(), { undo: 'численность', redo: '' });
    const undone = steps.undo();
    assert.deepEqual(undone.battle, complete(start));
    assert.deepEqual([undone.undo, undone.redo], ['', 'численность']);
    assert.equal(steps.undo().battle, null);
    assert.deepEqual(steps.redo().battle, complete(withCount(900)));
});

test('a battle fought is a step that gives back the report shown before it', () => {
    const steps = new core.UndoSteps();
    const fought = core.fight(start).report;
    steps.start(start, 'Расчет боя\n');
    // The report alone changing is no step.
    assert.equal(steps.record(start, fought, 'расчет боя', '').recorded, false);
    steps.record(withCount(700), fought, 'численность', 'count:attacker:2');
    steps.record(withCount(700, 2), core.fight(withCount(700, 2)).report, 'расчет боя', '');
    assert.equal(steps.undo().report, fought);
    assert.equal(steps.redo().report, core.fight(withCount(700, 2)).report);
});

test('the last 200 steps are kept, and a change after undo leaves nothing to redo', () => {
    const steps = new core.UndoSteps();
    steps.start(start, '');
    for (let count = 1; count <= 205; ++count) steps.record(withCount(count), '', 'численность', '');
    let undone = 0;
    let last = null;
    for (let step = steps.undo(); step.battle !== null; step = steps.undo()) {
        ++undone;
        last = step.battle;
    }
    assert.equal(undone, 200);
    assert.deepEqual(last, complete(withCount(5)));
    steps.redo();
    steps.record(withCount(4000), '', 'уровень', '');
    assert.deepEqual(steps.names(), { undo: 'уровень', redo: '' });
});

test('the saved history comes back after a reload with the same steps both ways', () => {
    const steps = new core.UndoSteps();
    steps.start(start, '');
    const fought = core.fight(withCount(600)).report;
    ['численность', 'уровень', 'расчет боя', 'фракция'].forEach((name, i) =>
        steps.record(withCount(600 + i), i >= 2 ? fought : '', name, ''));
    steps.undo();
    const saved = steps.saved();
    // One report kept once for the neighbours that showed it.
    assert.equal(JSON.parse(saved).reports.length, 2);

    const reloaded = new core.UndoSteps();
    assert.deepEqual(reloaded.restore(saved), steps.names());
    for (const move of ['undo', 'undo', 'redo', 'redo', 'redo', 'undo', 'undo', 'undo', 'undo', 'undo']) {
        assert.deepEqual(reloaded[move](), steps[move](), move);
    }
    // A reload ends a run of typing: the same field typed again is a step of its own.
    const typing = new core.UndoSteps();
    typing.start(start, '');
    typing.record(withCount(1), '', 'численность', 'count:attacker:2');
    const afterReload = new core.UndoSteps();
    afterReload.restore(typing.saved());
    afterReload.record(withCount(12), '', 'численность', 'count:attacker:2');
    assert.deepEqual(afterReload.undo().battle, complete(withCount(1)));
});

test('a damaged history or a refused battle file changes no step', () => {
    const steps = new core.UndoSteps();
    steps.start(start, '');
    steps.record(withCount(800), '', 'численность', '');
    const saved = JSON.parse(steps.saved());
    const damaged = [
        'not json', '{}', JSON.stringify({ ...saved, current: 5 }), JSON.stringify({ ...saved, names: [] }),
        JSON.stringify({ ...saved, states: [saved.states[0], { battle: { terrain: 9 }, report: 0 }] }),
        JSON.stringify({ ...saved, states: [saved.states[0], { ...saved.states[1], report: 7 }] }),
        JSON.stringify({ ...saved, states: [saved.states[0], saved.states[0]] }),
    ];
    for (const text of damaged) {
        assert.match(steps.restore(text).error, /^сохраненные шаги: /, text);
        assert.deepEqual(steps.names(), { undo: 'численность', redo: '' }, text);
    }
    assert.match(steps.restore(damaged[4]).error, /terrain/);
    assert.match(steps.record('{"terrain": 9}', '', 'террайн', '').error, /^terrain: /);
    assert.deepEqual(steps.undo().battle, complete(start));
});

test('every step the page names is in the core\'s one table of step names, with the window\'s words', () => {
    const names = core.catalogue().steps;
    // What the page's controls ask for: `catalogue.steps.count`, or `steps.magic` where the
    // catalogue's steps are handed down.
    const asked = new Set();
    for (const file of readdirSync(join(sourceDir, 'src', 'web', 'page')).filter(name => name.endsWith('.ts') && name !== 'undo_steps.ts')) {
        for (const [, key] of readText('src', 'web', 'page', file).matchAll(/\bsteps\.([a-zA-Z]+)\b(?!\()/g)) {
            if (key !== 'ts') asked.add(key);
        }
    }
    assert.ok(asked.size >= 10, [...asked].join(', '));
    for (const key of asked) assert.ok(typeof names[key] === 'string' && names[key] !== '', key);
    // As the window's "Бой" menu shows them: "Отменить: численность".
    assert.equal(names.count, 'численность');
    assert.equal(names.fight, 'расчет боя');
    assert.equal(names.magic, 'магия');
    assert.equal(names.siege, 'осадные средства');
});
