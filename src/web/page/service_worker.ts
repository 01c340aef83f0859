// The site's service worker: it keeps the site's files so that the page loads, fights and
// optimises with no network. At install it keeps exactly the files the build lists (kSiteFiles,
// written in front of this script with the version kSiteVersion, a digest of their contents) in
// a cache named after that version; once it takes over, every other cache goes. A new version
// waits until the page tells it to take over ("take-over"), so old and new files never mix.

declare const kSiteFiles: string[];
declare const kSiteVersion: string;

interface ExtendableEvent extends Event { waitUntil(promise: Promise<unknown>): void }
interface FetchEvent extends ExtendableEvent { request: Request; respondWith(response: Promise<Response>): void }
interface MessageEventOf extends ExtendableEvent { data: unknown }

const scope = globalThis as unknown as {
    skipWaiting(): Promise<void>;
    clients: { claim(): Promise<void> };
    addEventListener(type: 'install' | 'activate', listener: (event: ExtendableEvent) => void): void;
    addEventListener(type: 'fetch', listener: (event: FetchEvent) => void): void;
    addEventListener(type: 'message', listener: (event: MessageEventOf) => void): void;
};

const cacheName = `torvik-site-${kSiteVersion}`;

scope.addEventListener('install', event => {
    // Straight from the server, never from the browser's HTTP cache, which may hold older files.
    event.waitUntil(caches.open(cacheName).then(cache =>
        cache.addAll(kSiteFiles.map(file => new Request(file, { cache: 'reload' })))));
});

scope.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(name => name !== cacheName).map(name => caches.delete(name))))
        .then(() => scope.clients.claim()));
});

scope.addEventListener('fetch', event => {
    if (event.request.method !== 'GET') return;
    event.respondWith(caches.open(cacheName)
        .then(cache => cache.match(event.request, { ignoreSearch: true }))
        .then(kept => kept ?? fetch(event.request)));
});

scope.addEventListener('message', event => {
    if (event.data === 'take-over') void scope.skipWaiting();
});

export {};
