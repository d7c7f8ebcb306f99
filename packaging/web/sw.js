// Keeps every file of the game after the first visit, so the page and the
// installed app start without the network. The build writes the version (a
// sum of every file) and the list; a new version installs beside the old one
// and is taken only when no page of the old one is open, never mid-game.
"use strict";
const CACHE = "snackit-@VERSAO@";
const ARQUIVOS = @ARQUIVOS@;

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(ARQUIVOS)));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(
    caches.keys().then((nomes) =>
      Promise.all(nomes.filter((n) => n.startsWith("snackit-") && n !== CACHE)
        .map((n) => caches.delete(n)))));
});

self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET") return;
  e.respondWith(
    caches.open(CACHE).then((c) =>
      c.match(e.request, { ignoreSearch: true }).then((r) => r || fetch(e.request))));
});
