// Hints as a player meets them: on a phone a hint low on the screen stays whole on the screen
// and a swipe leaves it open; by the keyboard a picture takes the focus and shows its hint,
// Escape closes it. And the page follows a dark screen.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, shareLink, startBrowserTests } from './browser_support.mjs';
import { readText } from './support.mjs';

await startBrowserTests();

const kPhone = { width: 360, height: 740, hasTouch: true, isMobile: true };
const hintBox = page => page.evaluate(() => {
    const box = document.querySelector('.hint-box');
    if (box === null) return null;
    const place = box.getBoundingClientRect();
    return { text: box.textContent, top: place.top, bottom: place.bottom, left: place.left, right: place.right };
});

test('on a phone a hint low on the screen is shown whole, and a swipe to scroll leaves it open', async () => {
    const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')), kPhone);
    // The defender's mage just above the bar at the bottom of the screen.
    await page.$eval('#defender-picture-8', picture => {
        const bar = document.getElementById('command-bar').getBoundingClientRect().height;
        window.scrollBy(0, picture.getBoundingClientRect().bottom - (window.innerHeight - bar - 8));
    });
    await page.tap('#defender-picture-8');
    const box = await hintBox(page);
    assert.ok(box !== null);
    assert.equal(box.text, await page.$eval('#defender-picture-8', picture => picture.title));
    const height = await page.evaluate(() => window.innerHeight);
    assert.ok(box.top >= 0 && box.bottom <= height && box.left >= 0 && box.right <= 360, JSON.stringify(box));
    // A swipe that starts beside the hint scrolls the page and leaves the hint open.
    const start = await page.$eval('#defender-count-8', field => {
        const place = field.getBoundingClientRect();
        return { x: place.left + 5, y: place.top + 5 };
    });
    await page.touchscreen.touchStart(start.x, start.y);
    await page.touchscreen.touchMove(start.x, start.y - 40);
    await page.touchscreen.touchMove(start.x, start.y - 80);
    await page.touchscreen.touchEnd();
    assert.notEqual(await hintBox(page), null);
    // A tap elsewhere closes it, once the swipe's scrolling has come to rest (a tap into a
    // moving page only stops it).
    await page.waitForFunction(() => new Promise(done => {
        const before = window.scrollY;
        setTimeout(() => done(window.scrollY === before), 100);
    }), { timeout: 10000 });
    await page.tap('h1');
    await page.waitForFunction(() => document.querySelector('.hint-box') === null, { timeout: 5000 });
});

test('a unit picture takes the keyboard focus and shows its hint; Escape closes it', async () => {
    const page = await openPage();
    await page.focus('#attacker-level-2');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'attacker-picture-2');
    const box = await hintBox(page);
    assert.equal(box?.text, await page.$eval('#attacker-picture-2', picture => picture.title));
    await page.keyboard.press('Escape');
    assert.equal(await hintBox(page), null);
    // The hero too: Enter opens its magic.
    await page.focus('#attacker-hero');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#magic-attacker details', details => details.open), true);
});

// The relative luminance of a computed colour "rgb(r, g, b)".
const luminance = colour => {
    const [r, g, b] = colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map(channel => {
        const value = channel / 255;
        return value <= 0.03928 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
};

for (const scheme of ['light', 'dark']) {
    test(`the page follows a ${scheme} screen, the report and the hints readable`, async () => {
        const page = await openPage(shareLink(readText('examples', 'knight-storms-elf-fortress.json')));
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
        await page.click('#attacker-picture-2');
        const colours = await page.evaluate(() => Object.fromEntries(['body', '#army-attacker', '#army-defender', '#report', '.hint-box']
            .map(selector => {
                const style = getComputedStyle(document.querySelector(selector));
                return [selector, { background: style.backgroundColor, text: style.color }];
            })));
        for (const [selector, { background, text }] of Object.entries(colours)) {
            const [light, dark] = [luminance(background), luminance(text)].sort((a, b) => b - a);
            assert.ok((light + 0.05) / (dark + 0.05) >= 4.5, `${selector}: ${text} on ${background}`);
            // The hint box keeps its light paper in both schemes, the rest follows the screen.
            if (selector === '.hint-box') continue;
            assert.equal(luminance(background) < 0.2, scheme === 'dark', `${selector}: ${background}`);
        }
    });
}
