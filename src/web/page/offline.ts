// The site kept for use without a network: the service worker (service_worker.ts) keeps every
// file of the site from the first visit on. A new version of the site waits until the player
// takes it ("обновить"); then the page reloads with it, so one page never mixes old and new
// files.

export function keepSiteOffline() {
    // A page opened as a file has no site to keep.
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    const notice = document.getElementById('update-notice')!;
    let waiting: ServiceWorker | null = null;
    const offer = (worker: ServiceWorker) => {
        waiting = worker;
        notice.hidden = false;
    };
    document.getElementById('update-take')!.addEventListener('click', () => waiting?.postMessage('take-over'));

    // The first version takes the page over at once and needs no reload; a later one reloads it.
    const updating = navigator.serviceWorker.controller !== null;
    let reloading = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (!updating || reloading) return;
        reloading = true;
        location.reload();
    });
    navigator.serviceWorker.register('service-worker.js').then(registration => {
        if (registration.waiting !== null && updating) offer(registration.waiting);
        registration.addEventListener('updatefound', () => {
            const installing = registration.installing;
            installing?.addEventListener('statechange', () => {
                if (installing.state === 'installed' && navigator.serviceWorker.controller !== null) offer(installing);
            });
        });
    }).catch(() => {
        // Without it the page still works while the site can be reached.
    });
}
