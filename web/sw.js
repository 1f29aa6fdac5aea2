// Velmora's service worker: it keeps this build's files so that the game plays offline and a
// second visit downloads almost nothing, and it sends the page and its files isolated from
// other sites (the game's threads need that), so any ordinary host will do.
//
// One cache a build, named by the build: a page only ever asks for the files of its own build
// (their names are their contents' hashes), and a new build's worker deletes the old cache
// once it takes over, so two builds' files never meet. The game's own cache of the rasters of
// its drawings (velmora-rasters) is not a build's: it stays, each raster named by what it was
// drawn from.
'use strict';
const kBuild = '{{BUILD}}';
const kCache = 'velmora-' + kBuild;
const kRasters = 'velmora-rasters';
// Relative to the worker's scope, the folder of the page.
const kFiles = {{PRECACHE}};
// A page asked of a slow or dead network comes from the cache after this long.
const kPageTimeoutMs = 4000;

const scope = self.registration.scope;
const pageUrl = new URL('./', scope).href;
const buildFiles = new Set(kFiles.map(function (f) { return new URL(f, scope).href; }));

// What the game's threads need of its own responses, and what a host may have left out.
function isolated(response) {
  if (!response || response.type === 'opaque' || response.status === 0) return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, {status: response.status, statusText: response.statusText, headers: headers});
}

// The worker starts serving at once; the page that installed it is fetching the files itself,
// through it, and so fills the cache.
self.addEventListener('install', function () { self.skipWaiting(); });

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith('velmora-') && n !== kCache && n !== kRasters; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// Once the game has all its data, the few files it has not asked for (icons, the card's
// picture) are fetched too, so the whole build is kept.
// The page is told how many of the build's files are kept.
self.addEventListener('message', function (event) {
  if (event.data !== 'complete') return;
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return Promise.all(Array.from(buildFiles).map(function (url) {
      return cache.match(url).then(function (have) {
        if (have) return null;
        return url === pageUrl ? keepPage(cache, fetch(url, {cache: 'no-cache'})) : fetch(url).then(function (r) {
          return r.ok ? cache.put(url, r) : null;
        });
      }).catch(function () { return null; });
    })).then(function () { return cache.keys(); }).then(function (keys) {
      if (event.source) event.source.postMessage({kept: keys.length, of: buildFiles.size});
    });
  }));
});

// The page is this build's only if it names this build: a page of a newer build is served
// but not kept (its own worker will keep it).
function keepPage(cache, fetched) {
  return fetched.then(function (response) {
    if (!response.ok) return response;
    return response.clone().text().then(function (text) {
      if (text.indexOf('data-build="' + kBuild + '"') >= 0) return cache.put(pageUrl, response.clone()).then(function () { return response; });
      return response;
    });
  });
}

function fromCache(url) {
  return caches.open(kCache).then(function (cache) { return cache.match(url); });
}

// The page: from the network first, so that a new build is seen on the next visit (a copy
// the browser already has is only revalidated, whatever caching the host allows it), and from
// the cache when offline or too slow.
function page(request) {
  return caches.open(kCache).then(function (cache) {
    const network = keepPage(cache, fetch(request.url, {cache: 'no-cache', credentials: 'same-origin'}));
    const late = new Promise(function (resolve) { setTimeout(resolve, kPageTimeoutMs); });
    const cached = function () { return cache.match(pageUrl); };
    return Promise.race([network.catch(function () { return null; }), late.then(function () { return undefined; })])
      .then(function (response) {
        if (response) return response;
        return cached().then(function (have) {
          if (have) return have;
          return network;  // nothing kept yet: wait for the network after all
        });
      });
  });
}

// The build's own files, which never change under their names: from the cache, else fetched
// and kept.
function buildFile(request) {
  return fromCache(request.url).then(function (have) {
    if (have) return have;
    return fetch(request).then(function (response) {
      if (!response.ok) return response;
      const kept = response.clone();
      return caches.open(kCache).then(function (cache) { return cache.put(request.url, kept); })
        .catch(function () {}).then(function () { return response; });
    });
  });
}

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  const plain = url.href;
  // Everything else (the publisher's settings and pictures) goes to the network as it is,
  // and offline it fails as a failed fetch does: those features stay off.
  if (request.mode === 'navigate' && (plain === pageUrl || plain === pageUrl + 'index.html')) {
    event.respondWith(page(request).then(isolated));
  } else if (buildFiles.has(plain) && plain !== pageUrl) {
    event.respondWith(buildFile(request).then(isolated));
  }
});
