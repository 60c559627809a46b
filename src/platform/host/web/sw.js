// The page's service worker: the first visit keeps the game in a cache named by the build, so
// later visits start from it and an offline reload plays. scripts/web/seal_page.py fills in
// the build and the SHA-256 of every file it serves.
"use strict";
const BUILD = "@BUILD@";
// Fetched first on install: the page, the code, the first download; then the other levels'
// pictures (assets/...), which the game fetches itself when the worker is not there yet.
const FIRST = "@FIRST@";
const FILES = "@FILES@";
const PREFIX = "inkpass-";
const CACHE = PREFIX + BUILD;
const HASH_HEADER = "x-inkpass-sha256";

function scoped(relative) {
    return new URL(relative, self.registration.scope).href;
}

async function sha256(buffer) {
    const digest = await crypto.subtle.digest("SHA-256", buffer);
    return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

/** `response`'s body when its hash is the one the build lists for `relative`, else null. */
async function verified(relative, response) {
    if (!response.ok) {
        return null;
    }
    const body = await response.arrayBuffer();
    return (await sha256(body)) === FILES[relative] ? body : null;
}

function keep(cache, relative, body, response) {
    const headers = new Headers();
    headers.set("content-type", response.headers.get("content-type") || "application/octet-stream");
    headers.set(HASH_HEADER, FILES[relative]);
    return cache.put(scoped(relative), new Response(body, { headers }));
}

/** The files of this build an earlier build's cache holds (same hash), by relative path. */
async function keptBefore() {
    const kept = new Map();
    for (const name of await caches.keys()) {
        if (!name.startsWith(PREFIX) || name === CACHE) {
            continue;
        }
        const old = await caches.open(name);
        for (const request of await old.keys()) {
            const relative = request.url.slice(self.registration.scope.length);
            const response = await old.match(request);
            if (relative in FILES && response && response.headers.get(HASH_HEADER) === FILES[relative]) {
                kept.set(relative, response);
            }
        }
    }
    return kept;
}

/** Fetches `relative` into `cache`, checked against its hash; throws when it is not that file. */
async function fetchInto(cache, relative, options) {
    const response = await fetch(scoped(relative), { cache: "no-cache", ...options });
    const body = await verified(relative, response);
    if (body === null) {
        throw new Error(`${relative}: not the file of build ${BUILD}`);
    }
    await keep(cache, relative, body, response);
}

self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        const kept = await keptBefore();
        // Every file of this build, checked against its hash: a server that already has another
        // build fails the install, and the build before stays in charge. The first download
        // first, then the other levels' pictures, a few at a time and at low priority (the game
        // fetches the next level's itself meanwhile), so the whole game plays offline. Files
        // an earlier build kept unchanged are taken from its cache, not fetched again.
        await Promise.all(FIRST.map((relative) => fetchInto(cache, relative)));
        const rest = Object.keys(FILES).filter((relative) => !FIRST.includes(relative));
        const next = async () => {
            for (let relative; (relative = rest.shift()) !== undefined;) {
                if (kept.has(relative)) {
                    await cache.put(scoped(relative), kept.get(relative));
                } else {
                    await fetchInto(cache, relative, { priority: "low" });
                }
            }
        };
        await Promise.all([next(), next(), next(), next()]);
        await self.skipWaiting();
    })());
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(PREFIX) && name !== CACHE) {
                await caches.delete(name);
            }
        }
        await self.clients.claim();
    })());
});

async function answer(request) {
    const url = new URL(request.url);
    let relative = url.href.slice(self.registration.scope.length).replace(/[?#].*$/, "");
    if (request.mode === "navigate" || relative === "") {
        relative = "index.html";
    }
    const cache = await caches.open(CACHE);
    const kept = await cache.match(scoped(relative));
    if (kept) {
        return kept;
    }
    const response = await fetch(request);
    if (relative in FILES && !FIRST.includes(relative)) {
        // A level picture: kept once it is the one this build lists.
        const body = await verified(relative, response.clone());
        if (body !== null) {
            await keep(cache, relative, body, response);
        }
    }
    return response;
}

self.addEventListener("fetch", (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== "GET" || !url.href.startsWith(self.registration.scope)) {
        return; // the browser's own way
    }
    event.respondWith(answer(event.request));
});
