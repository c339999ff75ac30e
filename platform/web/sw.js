// The page's offline worker. One build is one cache, named by the build's identity: a start is
// served by one build only, and a new build takes over as a whole or not at all. The build writes
// the identity and every file's SHA-256 below (platform/web/Worker.cmake); a file that does not match
// (a server halfway through a copy of the next build) fails the install, and the build in use stays.
// The saves are in IndexedDB, which this never touches.
"use strict";
const BUILD = "@BUILD@";
const FILES = @FILES@;
const PREFIX = "vexmoor-";
const CACHE = PREFIX + BUILD;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
const at = (file) => new URL(file, self.registration.scope).href;

// Every file into a cache of its own before this build may take over; half a cache is never left.
async function fill() {
    const cache = await caches.open(CACHE);
    try {
        await Promise.all(Object.entries(FILES).map(async ([file, hash]) => {
            // Revalidated, so the first visit's downloads are not made twice.
            const response = await fetch(at(file), { cache: "no-cache" });
            if (!response.ok) throw new Error(`${file}: ${response.status}`);
            const body = await response.arrayBuffer();
            if (hex(await crypto.subtle.digest("SHA-256", body)) !== hash) throw new Error(`${file} is of another build`);
            const headers = { "Content-Type": response.headers.get("Content-Type") || "application/octet-stream",
                              "X-Vexmoor-Build": BUILD };
            await cache.put(at(file), new Response(body, { status: 200, headers }));
        }));
    } catch (e) {
        await caches.delete(CACHE);
        throw e;
    }
}

self.addEventListener("install", (event) => event.waitUntil(fill()));

// Only once this build is complete: the older builds' caches go.
self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys().then((names) =>
        Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)))));
});

// A page starting while this build waits asks it to take over (start.js), then starts again.
self.addEventListener("message", (event) => {
    if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET") return;
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
    let file = url.pathname.slice(scope.pathname.length);
    if (file === "" && request.mode === "navigate") file = "index.html";
    if (!Object.hasOwn(FILES, file)) return;  // not the page's (the Node runner, anything else)
    // The address's query is the page's own (?scene=Level1): the same file serves it.
    event.respondWith(caches.open(CACHE).then((cache) => cache.match(at(file))).then((hit) => hit || fetch(request)));
});
