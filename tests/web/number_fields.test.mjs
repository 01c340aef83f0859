// Number fields: a press into one (a mouse's click, which puts the caret where it presses, or a
// finger's tap on a phone) selects its text, so what the player types replaces it, and a field
// left shows the number as it was read.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPhone, tap } from './touch_support.mjs';
import { battleOf, openPage, startBrowserTests } from './browser_support.mjs';

await startBrowserTests();

// Presses the field, types `typed` and presses the page's title to leave it.
async function typeInto(page, press, selector, typed) {
    await press(page, selector);
    await page.keyboard.type(typed);
    await press(page, 'h1');
    return page.$eval(selector, field => field.value);
}

const presses = [
    { name: 'a click', open: openPage, press: (page, selector) => page.click(selector) },
    { name: 'a tap on a phone', open: openPhone, press: tap },
];

const fields = [
    { selector: '#attacker-retreat', typed: '80', shown: '80', held: battle => battle.attacker.retreat, value: 80 },
    { selector: '#defender-count-2', typed: '0250', shown: '250', held: battle => battle.defender.counts[1], value: 250 },
    { selector: '#attacker-minimum', typed: '500', shown: '500' },
    { selector: '#setting-1-maximum', typed: '70', shown: '70', held: battle => battle.settings.hi[1], value: 70 },
];
for (const { name, open, press } of presses) {
    for (const field of fields) {
        test(`typing ${field.typed} into ${field.selector} after ${name} shows ${field.shown}`, async () => {
            const page = await open();
            if (field.selector.startsWith('#setting')) await press(page, '#settings summary');
            assert.equal(await typeInto(page, press, field.selector, field.typed), field.shown);
            if (field.held !== undefined) assert.equal(field.held(await battleOf(page)), field.value);
        });
    }
}
