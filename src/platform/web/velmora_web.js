// The browser's side of the web platform services: fetch for HTTP, a download for the save
// dialog, the browser's print for the print job, a new tab for addresses, the cache, and what
// the page shows of the game (its screen label, its first frame). Called from the game thread
// only, but for the cache's, which the workers ask and the page's thread runs.
mergeInto(LibraryManager.library, {
  $velmoraHttp: {requests: {}},

  // Starts a GET; what happens is handed back to velmora_web_http_event between frames
  // (kind 0: a piece of the body, 1: done, 2: failed with a reason), never from inside here.
  velmora_web_http_start__deps: ['$velmoraHttp'],
  velmora_web_http_start: function(client, id, urlPtr, timeoutMs, maxBytes) {
    const url = UTF8ToString(urlPtr);
    const abort = new AbortController();
    const request = {abort: abort, over: false, why: ''};
    const key = client + ':' + id;
    velmoraHttp.requests[key] = request;
    const tell = function(kind, bytes) {
      if (request.over) return;
      if (kind !== 0) request.over = true, clearTimeout(request.timer), delete velmoraHttp.requests[key];
      const n = bytes ? bytes.length : 0;
      const p = n ? _malloc(n) : 0;
      if (n) HEAPU8.set(bytes, p);
      _velmora_web_http_event(client, id, kind, p, n);
    };
    const fail = function(why) { tell(2, new TextEncoder().encode(why)); };
    request.timer = setTimeout(function() { request.why = 'timed out'; abort.abort(); }, Math.max(1, timeoutMs));
    // A body that grows past the cap stops the transfer; so does an announced length over it.
    fetch(url, {signal: abort.signal, redirect: 'follow', cache: 'no-store'}).then(function(response) {
      if (!response.ok) { abort.abort(); fail('status ' + response.status); return; }
      const announced = Number(response.headers.get('content-length') || 0);
      if (announced > maxBytes) { abort.abort(); fail('body over cap'); return; }
      const reader = response.body.getReader();
      let total = 0;
      const next = function() {
        return reader.read().then(function(part) {
          if (request.over) return;
          if (part.done) { tell(1, null); return; }
          total += part.value.length;
          if (total > maxBytes) { abort.abort(); fail('body over cap'); return; }
          if (part.value.length) tell(0, part.value);
          return next();
        });
      };
      return next();
    }).catch(function(e) {
      fail(request.why || ('could not fetch: ' + (e && e.message ? e.message : e)));
    });
  },

  velmora_web_http_cancel__deps: ['$velmoraHttp'],
  velmora_web_http_cancel: function(client, id) {
    const key = client + ':' + id;
    const request = velmoraHttp.requests[key];
    if (!request) return;
    request.over = true;
    clearTimeout(request.timer);
    delete velmoraHttp.requests[key];
    request.abort.abort();
  },

  // The saved picture becomes a download under the name the game proposes.
  velmora_web_download: function(bytesPtr, length, namePtr, typePtr) {
    const blob = new Blob([HEAPU8.slice(bytesPtr, bytesPtr + length)], {type: UTF8ToString(typePtr)});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(namePtr);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  },

  // The album of her saved looks, kept in the page's own storage (IndexedDB): one store of
  // pictures, each under a number the storage gives and never gives again. What is asked is
  // done in order, once the storage is open; each answer goes to velmora_web_album_event
  // between frames (ok, and the bytes: the looks' numbers newest first, or a picture).
  $velmoraAlbum: {db: null, failed: false, waiting: []},
  velmora_web_album_ask__deps: ['$velmoraAlbum'],
  velmora_web_album_ask: function(store, request, what, key, bytesPtr, length) {
    const album = velmoraAlbum;
    const bytes = length ? HEAPU8.slice(bytesPtr, bytesPtr + length) : null;
    let told = false;
    const answer = function(ok, out) {
      if (told) return;
      told = true;
      const n = out ? out.length : 0;
      const p = n ? _malloc(n) : 0;
      if (n) HEAPU8.set(out, p);
      _velmora_web_album_event(store, request, ok ? 1 : 0, p, n);
    };
    const run = function() {
      if (!album.db) return answer(false, null);
      try {
        const tx = album.db.transaction('looks', what === 0 || what === 1 ? 'readonly' : 'readwrite');
        const looks = tx.objectStore('looks');
        let result = null;
        if (what === 0) {
          const r = looks.getAllKeys();
          r.onsuccess = function() { result = new TextEncoder().encode(r.result.slice().reverse().join(',')); };
        } else if (what === 1) {
          const r = looks.get(key);
          r.onsuccess = function() { result = r.result instanceof Uint8Array ? r.result : null; };
        } else if (what === 2) {
          looks.delete(key);
        } else {
          looks.add(bytes);
        }
        tx.oncomplete = function() { what === 1 ? answer(result !== null, result) : answer(true, result); };
        tx.onerror = tx.onabort = function(e) { if (e && e.preventDefault) e.preventDefault(); answer(false, null); };
      } catch (e) {
        console.log('album: ' + e);
        answer(false, null);
      }
    };
    if (album.db || album.failed) return setTimeout(run, 0);
    album.waiting.push(run);
    if (album.waiting.length > 1) return;
    const done = function() { const w = album.waiting; album.waiting = []; w.forEach(function(f) { f(); }); };
    try {
      const open = indexedDB.open('velmora-album', 1);
      open.onupgradeneeded = function() { open.result.createObjectStore('looks', {autoIncrement: true}); };
      open.onsuccess = function() { album.db = open.result; done(); };
      open.onerror = function(e) {
        if (e && e.preventDefault) e.preventDefault();
        console.log('album: the page cannot keep looks here');
        album.failed = true;
        done();
      };
    } catch (e) {
      console.log('album: the page cannot keep looks here');
      album.failed = true;
      done();
    }
  },

  // The picture alone on a page of its own, printed by the browser.
  velmora_web_print: function(bytesPtr, length) {
    const blob = new Blob([HEAPU8.slice(bytesPtr, bytesPtr + length)], {type: 'image/jpeg'});
    const address = URL.createObjectURL(blob);
    const frame = document.createElement('iframe');
    frame.style.cssText = 'position:fixed;width:0;height:0;border:0;visibility:hidden';
    frame.srcdoc = '<!doctype html><style>@page{margin:12mm}body{margin:0}img{width:100%}</style>' +
                   '<img src="' + address + '">';
    frame.onload = function() {
      const img = frame.contentDocument.querySelector('img');
      const go = function() {
        try { frame.contentWindow.focus(); frame.contentWindow.print(); } catch (e) { console.log('print: ' + e); }
        setTimeout(function() { frame.remove(); URL.revokeObjectURL(address); }, 60000);
      };
      if (img.complete) go(); else img.onload = go;
    };
    document.body.appendChild(frame);
    if (window.velmora) window.velmora.printed = (window.velmora.printed || 0) + 1;
  },

  // Addresses open beside the game, never in its place.
  velmora_web_open: function(urlPtr) {
    const url = UTF8ToString(urlPtr);
    // With noopener the browser hands back no window, so whether it opened is not known.
    window.open(url, '_blank', 'noopener');
    if (window.velmora) (window.velmora.opened = window.velmora.opened || []).push(url);
  },

  // What the page (and its test) can see of the game. SDL's audio wants the first two helpers
  // and does not pull them in itself: they come with this, which every page calls.
  velmora_web_show_screen__deps: ['$autoResumeAudioContext', '$dynCall'],
  velmora_web_show_screen: function(labelPtr) {
    if (window.velmora) window.velmora.screen = UTF8ToString(labelPtr);
  },
  velmora_web_first_frame: function() {
    if (!window.velmora) return;
    window.velmora.firstFrameMs = performance.now();
    if (window.velmora.onFirstFrame) window.velmora.onFirstFrame();
  },
  velmora_web_frame_ms: function(ms, drawn) {
    if (!window.velmora) return;
    const v = window.velmora;
    v.frames = (v.frames || 0) + 1;
    if (drawn) (v.drawnMs = v.drawnMs || []).push(ms), v.drawnMs.length > 240 && v.drawnMs.shift();
    if (v.measured) v.measured.push([performance.now(), ms, drawn]);
    if (drawn && !v.firstDrawnMs) v.firstDrawnMs = ms;
    // The longest frame after the first (which decodes the title's drawings) and its screen.
    if (v.ready && ms > (v.longestMs || 0)) v.longestMs = ms, v.longestOn = v.screen;
    // ...and on each screen.
    if (v.ready) (v.longestBy = v.longestBy || {})[v.screen] = Math.max(v.longestBy[v.screen] || 0, ms);
  },
  // The game's cache (platform/web/browser_cache.cpp): rasters of its drawings in the page's
  // Cache API storage, each a response under an address of its name, with when it was kept.
  // Both run on the page's thread, asked from a worker, and free what they are handed.
  $velmoraCache: {
    name: 'velmora-rasters',
    held: null,  // [address, bytes, when] of each file kept, once counted
    open: function() { return caches.open(velmoraCache.name); },
    address: function(name) { return new URL('velmora-cache/' + name, location.href).href; },
    // Counts what the cache holds (once) and lets the oldest go past the limit, to three quarters of it.
    trim: function(cache, limit) {
      const counted = velmoraCache.held ? Promise.resolve(velmoraCache.held) : cache.keys().then(function(keys) {
        return Promise.all(keys.map(function(k) {
          return cache.match(k).then(function(r) {
            return r ? [k.url, Number(r.headers.get('x-velmora-bytes') || 0), Number(r.headers.get('x-velmora-time') || 0)] : null;
          });
        }));
      }).then(function(all) { return velmoraCache.held = all.filter(Boolean); });
      return counted.then(function(held) {
        let total = held.reduce(function(sum, h) { return sum + h[1]; }, 0);
        if (total <= limit) return;
        held.sort(function(a, b) { return a[2] - b[2]; });
        const gone = [];
        while (held.length && total > limit * 3 / 4) {
          const h = held.shift();
          total -= h[1];
          gone.push(cache.delete(h[0]));
        }
        return Promise.all(gone);
      });
    },
  },
  velmora_web_cache_load__proxy: 'async',
  velmora_web_cache_load__deps: ['$velmoraCache'],
  velmora_web_cache_load: function(cachePtr, ticket, namePtr) {
    const name = UTF8ToString(namePtr);
    _free(namePtr);
    const answer = function(bytes) {
      const n = bytes ? bytes.length : -1;
      const p = n > 0 ? _malloc(n) : 0;
      if (n > 0) HEAPU8.set(bytes, p);
      _velmora_web_cache_answer(cachePtr, ticket, p, n);
    };
    if (!self.caches) return answer(null);
    velmoraCache.open().then(function(cache) { return cache.match(velmoraCache.address(name)); })
      .then(function(r) { return r ? r.arrayBuffer() : null; })
      .then(function(b) { answer(b ? new Uint8Array(b) : null); }, function() { answer(null); });
  },
  velmora_web_cache_save__proxy: 'async',
  velmora_web_cache_save__deps: ['$velmoraCache'],
  velmora_web_cache_save: function(namePtr, bytesPtr, length, limit) {
    const name = UTF8ToString(namePtr);
    const bytes = HEAPU8.slice(bytesPtr, bytesPtr + length);
    _free(namePtr);
    _free(bytesPtr);
    if (!self.caches) return;
    const address = velmoraCache.address(name);
    const when = Date.now();
    velmoraCache.open().then(function(cache) {
      const kept = new Response(bytes, {headers: {'content-type': 'application/octet-stream',
                                                  'x-velmora-bytes': String(length), 'x-velmora-time': String(when)}});
      return cache.put(address, kept).then(function() {
        if (velmoraCache.held) {
          velmoraCache.held = velmoraCache.held.filter(function(h) { return h[0] !== address; });
          velmoraCache.held.push([address, length, when]);
        }
        return velmoraCache.trim(cache, limit);
      });
    }).catch(function() {});  // a full or refused storage only costs speed
  },

  // The page's own address, where the publisher's content is served too.
  velmora_web_origin: function() {
    return allocateUTF8(window.location.origin);
  },
  velmora_web_query: function(namePtr) {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(namePtr));
    return value === null ? 0 : allocateUTF8(value);
  },
});
