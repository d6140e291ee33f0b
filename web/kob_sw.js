// The page's service worker: it keeps a copy of every file of the page,
// taken on the first visit and renewed by every later one, and answers
// from that copy when the network does not, so that the editor also runs
// offline. Online, every file still comes from the network first, so a new
// version of the page is never hidden behind an old copy.
'use strict';

const cacheName = 'kob-page';
const pageFiles = [
  'kob.html', 'kob.css', 'kob_screen.js', 'kob_sound.js', 'kob_input.js', 'kob_files.js',
  'kob_page.js', 'kob.js', 'kob.wasm', 'kob.data', 'kob.webmanifest', 'kob-192.png',
  'kob-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
                      .then((cache) => cache.addAll(pageFiles))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(
      (response) => {
        if (response.ok && response.type === 'basic') {
          const copy = response.clone();
          caches.open(cacheName).then((cache) => cache.put(request, copy));
        }
        return response;
      },
      () => caches.match(request, {ignoreSearch: true})
                .then((kept) => kept || Response.error())));
});
