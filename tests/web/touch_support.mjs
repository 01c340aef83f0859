// A phone for the browser tests: the page at 360 × 740 with touch emulation, and a finger's taps
// and long presses at a control's place on the screen.
import { openPage } from './browser_support.mjs';

export const phoneScreen = { width: 360, height: 740, hasTouch: true, isMobile: true };

export const openPhone = (fragment = '') => openPage(fragment, phoneScreen);

async function centreOf(page, selector) {
    const element = await page.$(selector);
    await element.evaluate(found => found.scrollIntoView({ block: 'center' }));
    const box = await element.boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

export async function tap(page, selector) {
    const { x, y } = await centreOf(page, selector);
    await page.touchscreen.tap(x, y);
}

// A finger held on the control: Android turns a held touch into a context menu event at the
// finger's place (headless chromium does not, so the test sends it as Android would).
export async function longPress(page, selector) {
    const { x, y } = await centreOf(page, selector);
    await page.touchscreen.touchStart(x, y);
    await new Promise(resume => setTimeout(resume, 600));
    await page.evaluate(({ x, y }) => {
        document.elementFromPoint(x, y).dispatchEvent(new PointerEvent('contextmenu', {
            bubbles: true, cancelable: true, clientX: x, clientY: y, pointerType: 'touch', button: 2,
        }));
    }, { x, y });
    await page.touchscreen.touchEnd();
}
