// The window's right-click actions on a page that phones use too. Android turns a long press
// into a context menu event, so a finger meaning to read a hint would set off the action: a
// right click by mouse does what the window's does, a long press by finger only shows the
// control's hint. Each action has a visible control of its own as well.
import { showHintOf } from './hint_popover';

// The kind of pointer of the last press anywhere: a context menu event may not carry its own.
let lastPointerType = 'mouse';
document.addEventListener('pointerdown', event => { lastPointerType = event.pointerType; }, true);

// Whether `event` came from a finger on a touch screen.
export function byFinger(event: Event): boolean {
    const own = (event as PointerEvent).pointerType;
    return (own !== undefined && own !== '' ? own : lastPointerType) === 'touch';
}

// A right click on `target` by mouse runs `action`; a long press by finger shows its hint.
export function onRightClick(target: HTMLElement, action: () => void): void {
    target.addEventListener('contextmenu', event => {
        event.preventDefault();
        if (byFinger(event)) showHintOf(target);
        else action();
    });
}
