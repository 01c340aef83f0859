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

// A finger held on the control for a second (a long press: no click follows it). Android turns
// it into a context menu event at the finger's place; headless chromium does not, so the test
// sends that event as Android would, while the finger is down.
export async function longPress(page, selector) {
    const { x, y } = await centreOf(page, selector);
    const cdp = await page.createCDPSession();
    const held = cdp.send('Input.synthesizeTapGesture', { x, y, duration: 1000, tapCount: 1, gestureSourceType: 'touch' });
    await new Promise(resume => setTimeout(resume, 500));
    await page.evaluate(({ x, y }) => {
        document.elementFromPoint(x, y).dispatchEvent(new PointerEvent('contextmenu', {
            bubbles: true, cancelable: true, clientX: x, clientY: y, pointerType: 'touch', button: 2,
        }));
    }, { x, y });
    await held;
    await cdp.detach();
}
