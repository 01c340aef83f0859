// Hints on pictures: the title shows them under a mouse; a tap (phones have no hover) opens them
// in a small box beside the picture, closed by the next tap anywhere.
import { hintText } from './dom';

let box: HTMLDivElement | null = null;

function close() {
    box?.remove();
    box = null;
}

// Gives `target` the hint `hint` (lines separated as the core writes them).
export function setHint(target: HTMLElement, hint: string) {
    target.title = hintText(hint);
}

export function showHintOf(target: HTMLElement) {
    close();
    if (target.title === '') return;
    box = document.createElement('div');
    box.className = 'hint-box';
    box.setAttribute('role', 'tooltip');
    box.textContent = target.title;
    document.body.append(box);
    const place = target.getBoundingClientRect();
    const left = Math.min(place.left + window.scrollX, window.scrollX + document.documentElement.clientWidth - box.offsetWidth - 4);
    box.style.left = `${Math.max(4, left)}px`;
    box.style.top = `${place.bottom + window.scrollY + 4}px`;
}

document.addEventListener('pointerdown', event => {
    if (box !== null && event.target !== box) close();
}, true);
