// The page's service worker: keeps this build's files so that a later visit plays with no
// network. package.mjs fills in the file list (its hash names the cache). The page itself is
// asked of the network first, so an update shows as soon as the network is there; the hashed
// files never change, so they come from the cache.
const files = @FILES@;
const cacheName = "loomlight-" + @HASH@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((c) => c.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("loomlight-") && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(() =>
      caches.match("./", {cacheName}).then((r) => r || Response.error())));
    return;
  }
  event.respondWith(caches.match(request, {cacheName, ignoreSearch: true}).then((r) => r || fetch(request)));
});
