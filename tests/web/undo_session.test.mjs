// The page's undo and redo through the WebAssembly core: the window's undo history over battle
// files. A run of typing in one field is one step, undo gives back the battle and the report
// on show, the last 200 steps are kept (and the core's memory for them stops growing there), a
// new change drops what redo had, and the history saved for a reload comes back with the same
// steps while a damaged one changes nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { loadCore, readText, sourceDir } from './support.mjs';

const core = await loadCore();
const start = readText('examples', 'minimal.json');

// The battle as the page gave it: undo gives back the page's own file, "history" and all.
const complete = text => JSON.parse(text);
// Undo steps over a page's waves of their own.
const newSteps = (waves = new core.Waves()) => new core.UndoSteps(waves);

function withCount(count, slot = 1) {
    const battle = JSON.parse(start);
    battle.attacker.counts[slot] = count;
    return JSON.stringify(battle);
}

test('typing a count digit by digit is one step, and undo and redo cross it whole', () => {
    const steps = newSteps();
    assert.deepEqual(steps.start(start, '', false), { undo: '', redo: '' });
    for (const count of [9, 90, 900]) {
        assert.equal(steps.record(withCount(count), '', false, 'численность', 'count:attacker:2').recorded, true);
    }
    assert.deepEqual(steps.names(), { undo: 'численность', redo: '' });
    const undone = steps.undo();
    assert.deepEqual(undone.battle, complete(start));
    assert.deepEqual([undone.undo, undone.redo], ['', 'численность']);
    assert.equal(steps.undo().battle, null);
    assert.deepEqual(steps.redo().battle, complete(withCount(900)));
});

test('a battle fought is a step that gives back the report shown before it', () => {
    const steps = newSteps();
    const fought = core.fight(start).report;
    steps.start(start, 'Расчет боя\n', false);
    // The report alone changing is no step.
    assert.equal(steps.record(start, fought, false, 'расчет боя', '').recorded, false);
    steps.record(withCount(700), fought, false, 'численность', 'count:attacker:2');
    steps.record(withCount(700, 2), core.fight(withCount(700, 2)).report, false, 'расчет боя', '');
    assert.equal(steps.undo().report, fought);
    assert.equal(steps.redo().report, core.fight(withCount(700, 2)).report);
});

test('the last 200 steps are kept, and a change after undo leaves nothing to redo', () => {
    const steps = newSteps();
    steps.start(start, '', false);
    for (let count = 1; count <= 205; ++count) steps.record(withCount(count), '', false, 'численность', '');
    let undone = 0;
    let last = null;
    for (let step = steps.undo(); step.battle !== null; step = steps.undo()) {
        ++undone;
        last = step.battle;
    }
    assert.equal(undone, 200);
    assert.deepEqual(last, complete(withCount(5)));
    steps.redo();
    steps.record(withCount(4000), '', false, 'уровень', '');
    assert.deepEqual(steps.names(), { undo: 'уровень', redo: '' });
});

test('the saved history comes back after a reload with the same steps both ways', () => {
    const steps = newSteps();
    steps.start(start, '', false);
    const fought = core.fight(withCount(600)).report;
    ['численность', 'уровень', 'расчет боя', 'фракция'].forEach((name, i) =>
        steps.record(withCount(600 + i), i >= 2 ? fought : '', false, name, ''));
    steps.undo();
    const saved = steps.saved();
    // One report kept once for the neighbours that showed it.
    assert.equal(JSON.parse(saved).reports.length, 2);

    const reloaded = newSteps();
    assert.deepEqual(reloaded.restore(saved, withCount(602)), steps.names());
    for (const move of ['undo', 'undo', 'redo', 'redo', 'redo', 'undo', 'undo', 'undo', 'undo', 'undo']) {
        assert.deepEqual(reloaded[move](), steps[move](), move);
    }
    // A reload ends a run of typing: the same field typed again is a step of its own.
    const typing = newSteps();
    typing.start(start, '', false);
    typing.record(withCount(1), '', false, 'численность', 'count:attacker:2');
    const afterReload = newSteps();
    assert.deepEqual(afterReload.restore(typing.saved(), withCount(1)), { undo: 'численность', redo: '' });
    afterReload.record(withCount(12), '', false, 'численность', 'count:attacker:2');
    assert.deepEqual(afterReload.undo().battle, complete(withCount(1)));
});

test('a damaged history or a refused battle file changes no step', () => {
    const steps = newSteps();
    steps.start(start, '', false);
    steps.record(withCount(800), '', false, 'численность', '');
    const saved = JSON.parse(steps.saved());
    const damaged = [
        'not json', '{}', JSON.stringify({ ...saved, current: 5 }), JSON.stringify({ ...saved, names: [] }),
        JSON.stringify({ ...saved, states: [saved.states[0], { battle: { terrain: 9 }, report: 0 }] }),
        JSON.stringify({ ...saved, states: [saved.states[0], { ...saved.states[1], report: 7 }] }),
    ];
    for (const text of damaged) {
        assert.match(steps.restore(text, withCount(800)).error, /^сохраненные шаги: /, text);
        assert.deepEqual(steps.names(), { undo: 'численность', redo: '' }, text);
    }
    assert.match(steps.restore(damaged[4], withCount(800)).error, /terrain/);
    // Steps that end at another battle than the one on show are not the page's.
    assert.match(steps.restore(JSON.stringify(saved), withCount(801)).error, /^сохраненные шаги: /);
    assert.match(steps.record('{"terrain": 9}', '', false, 'террайн', '').error, /^terrain: /);
    assert.deepEqual(steps.undo().battle, complete(start));
});

test('a battle fought again is a step through the waves, and undo gives back the wave book and the battle\'s history', () => {
    const waves = new core.Waves();
    const steps = newSteps(waves);
    const withHistory = JSON.parse(start);
    withHistory.history = [{ time: '2026-12-15 20:10:35', wave: 1, battle: JSON.parse(start) }];
    const text = JSON.stringify(withHistory);
    steps.start(text, '', false);
    const fought = waves.fight(text).report;
    // The battle is the same, the waves are not: the window's rule makes it a step.
    assert.equal(steps.record(text, fought, false, 'расчет боя', '').recorded, true);
    const second = JSON.stringify(waves.next(text, 2).battle);
    assert.equal(steps.record(second, fought, true, 'следующая волна', '').recorded, true);
    assert.deepEqual(waves.buttons(), { number: 2, next: false, previous: true });
    const undone = steps.undo();
    assert.deepEqual([undone.battle, undone.report, undone.outdated], [withHistory, fought, false]);
    assert.deepEqual(waves.buttons(), { number: 1, next: true, previous: false });
    assert.equal(steps.undo().report, '');
    assert.deepEqual(waves.buttons(), { number: 1, next: false, previous: false });
    assert.deepEqual(steps.redo().battle.history, withHistory.history);
    assert.deepEqual(waves.buttons(), { number: 1, next: true, previous: false });
    // Saved, the books are gone: a step that changed the waves alone becomes one state with
    // the later report.
    const reloaded = newSteps();
    assert.deepEqual(reloaded.restore(steps.saved(), text), { undo: '', redo: 'следующая волна' });
    const redone = reloaded.redo();
    assert.deepEqual([redone.battle, redone.outdated], [JSON.parse(second), true]);
    assert.equal(reloaded.undo().report, fought);
    waves.delete();
});

test('every step the page names is in the core\'s one table of step names, with the window\'s words', () => {
    const names = core.catalogue().steps;
    // What the page's controls ask for: `catalogue.steps.count`, or `steps.magic` where the
    // catalogue's steps are handed down.
    const asked = new Set();
    for (const file of readdirSync(join(sourceDir, 'src', 'web', 'page')).filter(name => name.endsWith('.ts'))) {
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

test('the steps\' memory in the core stops growing at 200 steps and is given back when they start over', () => {
    const fortress = readText('examples', 'knight-storms-elf-fortress.json');
    const waves = new core.Waves();
    const steps = newSteps(waves);
    const before = core.allocatedBytes();
    steps.start(fortress, '', false);
    const held = [];
    for (let step = 1; step <= 400; ++step) {
        // A count typed, then fought: each step keeps its battle and a report of its own.
        const battle = JSON.parse(fortress);
        battle.attacker.counts[1] = 1000 + step;
        const text = JSON.stringify(battle);
        steps.record(text, waves.fight(text).report, false, step % 2 === 0 ? 'расчет боя' : 'численность', '');
        if (step === 200 || step === 400) held.push(core.allocatedBytes() - before);
    }
    const [at200, at400] = held;
    assert.ok(at200 > 200 * 2048 && at200 < 10 * 1024 * 1024, `${at200} bytes for 200 steps`);
    assert.ok(Math.abs(at400 - at200) < at200 / 10, `${at200} bytes at 200 steps, ${at400} at 400`);
    steps.start(fortress, '', false);
    assert.ok(core.allocatedBytes() - before < at200 / 10, `${core.allocatedBytes() - before} bytes left`);
    steps.delete();
    waves.delete();
});

test('the saved steps are compact JSON, each state its battle, report and outdated, for reports of any text', () => {
    const steps = newSteps();
    const fortress = readText('examples', 'knight-storms-elf-fortress.json');
    steps.start(fortress, 'Расчет боя\n"в кавычках" \\ и \u0001', true);
    steps.record(withCount(5), 'второй', false, 'численность', '');
    steps.record(withCount(6), 'второй', true, 'численность', '');
    const saved = steps.saved();
    assert.equal(saved, JSON.stringify(JSON.parse(saved)));
    const read = JSON.parse(saved);
    assert.deepEqual(Object.keys(read), ['states', 'reports', 'names', 'current']);
    assert.deepEqual(read.states.map(state => [Object.keys(state), state.report, state.outdated]), [
        [['battle', 'report', 'outdated'], 0, true],
        [['battle', 'report', 'outdated'], 1, false],
        [['battle', 'report', 'outdated'], 1, true],
    ]);
    assert.deepEqual(read.states.map(state => state.battle), [fortress, withCount(5), withCount(6)].map(complete));
    assert.deepEqual(read.reports, ['Расчет боя\n"в кавычках" \\ и \u0001', 'второй']);
});

test('the newest steps alone are saved when storage has no room for all, the battle on show among them', () => {
    const steps = newSteps();
    steps.start(start, '', false);
    for (let count = 1; count <= 10; ++count) steps.record(withCount(count), '', false, `шаг ${count}`, '');
    assert.equal(steps.savedNewest(11), steps.saved());
    const newest = JSON.parse(steps.savedNewest(4));
    assert.deepEqual(newest.states.map(state => state.battle), [7, 8, 9, 10].map(count => complete(withCount(count))));
    assert.deepEqual([newest.names, newest.current], [['шаг 8', 'шаг 9', 'шаг 10'], 3]);
    const reloaded = newSteps();
    assert.deepEqual(reloaded.restore(steps.savedNewest(4), withCount(10)), { undo: 'шаг 10', redo: '' });
    for (const count of [9, 8, 7]) assert.deepEqual(reloaded.undo().battle, complete(withCount(count)));
    assert.equal(reloaded.undo().battle, null);
    // After undo the window starts at the battle on show and keeps what redo brings.
    for (let back = 0; back < 8; ++back) steps.undo();
    const undone = JSON.parse(steps.savedNewest(3));
    assert.deepEqual(undone.states.map(state => state.battle), [2, 3, 4].map(count => complete(withCount(count))));
    assert.equal(undone.current, 0);
    assert.equal(JSON.parse(steps.savedNewest(0)).states.length, 1);
});
