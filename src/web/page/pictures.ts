// The game's pictures in the site's picture folder; a missing one leaves an empty place of
// the same size rather than a broken-picture icon.
import { showLoadFailure } from './command_bar';
import { pictureFolder } from './form_context';

// An empty (transparent) picture: the place keeps its size and colour without a broken icon.
const kNoPicture = 'data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7';

// Shows the first picture that loads, trying the later names first (a ".png" beside a ".jpg"
// of the same name wins, as in the window); with none, the picture stays empty.
export function showPicture(image: HTMLImageElement, names: string[]) {
    const key = names.join('|');
    if (image.dataset.names === key) return;
    image.dataset.names = key;
    const candidates = names.map(name => pictureFolder + name).reverse();
    const tryNext = () => {
        const next = candidates.shift();
        if (next === undefined) {
            image.onerror = null;
            image.src = kNoPicture;
            // The site holds every picture the core names: one that did not come was not fetched.
            showLoadFailure(`Не удалось загрузить картинку ${names[names.length - 1]}: нет связи с сайтом. ` +
                'Обновите страницу, когда связь будет.');
            return;
        }
        image.src = next;
    };
    image.onerror = tryNext;
    tryNext();
}
