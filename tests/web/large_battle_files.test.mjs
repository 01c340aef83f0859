// The WebAssembly core reads battle files as large as a file may be, of the shapes that once
// took it minutes (a short share link unpacks to such a file): each is refused in seconds,
// naming the key, by the reader and by the magic dialog's reader of one side alike.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadCore } from './support.mjs';

const core = await loadCore();
const cap = 4 * 1024 * 1024;

// As many elements as fit in `cap` bytes between `head` and `tail`.
function filled(head, element, tail) {
    const parts = [head];
    let size = head.length + tail.length;
    for (let n = 0; ; ++n) {
        const next = (n === 0 ? '' : ',') + element(n);
        if (size + next.length > cap) {
            break;
        }
        parts.push(next);
        size += next.length;
    }
    parts.push(tail);
    return parts.join('');
}

const deep = '['.repeat(30) + ']'.repeat(30);
const shapes = [
    { name: 'empty objects', text: filled('{"history":[', () => '{}', ']}'), key: /^history: / },
    { name: 'many keys', text: filled('{"attacker":{', n => `"k${n}":0`, ',"k0":1}}'), key: /^attacker\.k0: /, inSide: true },
    { name: 'a long array', text: filled('{"attacker":{"counts":[', () => '0', ']}}'), key: /^attacker\.counts: /, inSide: true },
    { name: 'deep arrays', text: filled('{"history":[', () => deep, ']}'), key: /^history: / },
];

for (const { name, text, key, inSide = false } of shapes) {
    test(`a 4 MiB battle file of ${name} is refused in seconds`, () => {
        assert.ok(text.length <= cap && text.length > cap - 64);
        // A fraction of a second on a build machine; minutes before the reader was mended.
        const start = performance.now();
        assert.match(core.validate(text).error, key);
        const read = performance.now();
        // The dialog reads the attacker alone: refused when the fault is there, else shown.
        const dialog = core.magicView(text, 'attacker');
        const shown = performance.now();
        assert.equal(dialog.error === undefined, !inSide, dialog.error);
        if (inSide) {
            assert.match(dialog.error, key);
        }
        console.log(`${name}: read in ${Math.round(read - start)} ms, one side in ${Math.round(shown - read)} ms`);
        assert.ok(shown - start < 20000, `${shown - start} ms`);
    });
}
