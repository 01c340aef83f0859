// Hints on pictures: the title shows them under a mouse; a tap, or the keyboard's focus (phones
// have no hover), opens them in a small box beside the picture that stays on the screen: below
// the picture, or above it when it is low on the screen. The next tap elsewhere or Escape
// closes it; a swipe to scroll leaves it open.
import { hintText } from './dom';

let box: HTMLDivElement | null = null;
let owner: HTMLElement | null = null;

function close() {
    box?.remove();
    box = null;
    owner = null;
}

// Gives `target` the hint `hint` (lines separated as the core writes them).
export function setHint(target: HTMLElement, hint: string) {
    target.title = hintText(hint);
}

const kGap = 4;

export function showHintOf(target: HTMLElement) {
    close();
    if (target.title === '') return;
    box = document.createElement('div');
    box.className = 'hint-box';
    box.setAttribute('role', 'tooltip');
    box.textContent = target.title;
    document.body.append(box);
    owner = target;
    const place = target.getBoundingClientRect();
    const screenWidth = document.documentElement.clientWidth;
    const screenHeight = window.innerHeight;
    const left = Math.min(place.left, screenWidth - box.offsetWidth - kGap);
    const below = screenHeight - place.bottom - 2 * kGap;
    const above = place.top - 2 * kGap;
    // Where there is more room; a box taller than that room scrolls inside.
    const onTop = box.offsetHeight > below && above > below;
    box.style.maxHeight = `${Math.max(below, above)}px`;
    const top = onTop ? place.top - kGap - Math.min(box.offsetHeight, above) : place.bottom + kGap;
    box.style.left = `${Math.max(kGap, left) + window.scrollX}px`;
    box.style.top = `${top + window.scrollY}px`;
}

// Makes `picture` reachable by the keyboard: focus shows its hint, leaving it closes the hint.
export function hintOnFocus(picture: HTMLElement) {
    picture.tabIndex = 0;
    picture.addEventListener('focus', () => showHintOf(picture));
    picture.addEventListener('blur', () => { if (owner === picture) close(); });
}

document.addEventListener('click', event => {
    const target = event.target as Node;
    if (box !== null && !box.contains(target) && target !== owner) close();
}, true);
document.addEventListener('keydown', event => {
    if (event.key === 'Escape' && box !== null) close();
});
