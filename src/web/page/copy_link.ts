// "Скопировать ссылку": puts the battle's share link into the address and on the clipboard,
// and says so; where the browser refuses the clipboard, it shows the link selected in a field
// for the player to copy by hand.
import { make } from './dom';
import { shareFragment } from './share_link';

// `onLinkShown` hears of the link put into the address.
export function mountCopyLink(button: HTMLButtonElement, battleText: () => string,
                              onLinkShown: (fragment: string) => void): void {
    const status = make('span', { class: 'copy-status', id: 'copy-status', role: 'status' });
    const byHand = make('input', { id: 'copy-by-hand', readonly: true, 'aria-label': 'Ссылка на бой' });
    const byHandGroup = make('label', { class: 'copy-by-hand', hidden: true },
        'Скопировать не удалось: выделите ссылку и скопируйте её сами ', byHand);
    button.after(status, byHandGroup);

    button.addEventListener('click', async () => {
        const url = new URL(location.href);
        url.hash = await shareFragment(battleText());
        history.replaceState(null, '', url);
        onLinkShown(url.hash);
        status.textContent = '';
        try {
            if (navigator.clipboard === undefined) throw new Error('no clipboard');
            await navigator.clipboard.writeText(url.href);
            byHandGroup.hidden = true;
            status.textContent = 'Ссылка скопирована';
        } catch {
            byHand.value = url.href;
            byHandGroup.hidden = false;
            byHand.focus();
            byHand.select();
        }
    });
}
