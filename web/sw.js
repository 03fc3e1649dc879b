// The page's service worker: it keeps the page's files, so that a reload with no network starts the
// program, and the files of a new build take their place on the next visit. The build fills in
// which build this is and its files in place of the empty ones here (web/finish_page.py).
const build = /* the build */ '';
const files = /* the files */ [];
const cacheName = `nuvik-${build}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files))
      .then(() => self.skipWaiting()),
  );
});

// A page already open has all it needs; the caches of other builds go.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(
          keys.filter((key) => key.startsWith('nuvik-') && key !== cacheName).map((key) => caches.delete(key)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The page itself from the network while it answers, so that a new build shows at the next visit,
// else from the cache; every other file, named by its content, from the cache first.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() => caches.open(cacheName).then((cache) => cache.match('index.html'))));
    return;
  }
  event.respondWith(caches.match(request).then((hit) => hit || fetch(request)));
});
