// Plays the browser build in headless Chromium with real pointer events, from a script in the
// scenario language (the part that a finger can do: press, move, down, up, tap, wait, expect
// screen and field, call, screenshot, include, expect saved). The page runs with its clock
// held (?clock=held): each wait lets the game's clock go that far in a scenario's frames, so a
// browser run plays exactly as the same lines do headless, however slow the machine.
//
//   node play.js --url URL --script FILE [--shots DIR] [--downloads DIR] [--chromium PATH] [--real-time]
//                [--touch] [--viewport WxH] [--scale N] [--browser-flag FLAG]... [--hide NAME]
//                [--expect-failed WHAT] [--strict-audio] [--throttle] [--visit-first] [--offline]
// --real-time: waits take at least their time in real time too (a real server's answers).
// --strict-audio: the page's audio starts suspended and may resume only inside the handler of
// a user action the browser counts (a finger lifted, a click, a key), as on a phone.
// --throttle: the network of a family's broadband, 9 Mbit/s down with 100 ms latency.
// --visit-first: the page is visited once, until its service worker keeps every file, before
// the visit that plays; what that visit downloads is printed, and must stay under 50 kB.
// --offline: the visit that plays has the network off (after --visit-first).
// --install-check, --new-build LINK=DIR: see below.
// Every visit must keep its console free of errors and failed requests.
//
// Beyond the scenario language: `viewport WxH` turns or resizes the window (a portrait one
// shows the turn-the-device card and the game waits), `expect card turn|none`, `expect
// paused` (the game's clock stays though the test lets it go), `audio stopped` (the device
// stops the page's audio), `reload` (the page visited again: a new game, with what the page
// keeps), `network off|on` (off once the service worker keeps every file of the build),
// `expect soon field NAME VALUE` (the field comes right within five seconds of the clock,
// let go a frame at a time: what waits on the browser's own storage).
//
// Exit 0 when every line held, 1 with "line N: ..." on the first that did not.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const url = option('url');
const scriptFile = option('script');
const shots = option('shots', '.');
fs.mkdirSync(shots, {recursive: true});
const downloads = path.resolve(option('downloads', fs.mkdtempSync('/tmp/velmora-web-downloads-')));
const chromium = option('chromium', '/usr/bin/chromium');
// Waits for the page are in real time; a loaded machine gets this long for each step.
const realTime = process.argv.includes('--real-time');
// --touch: presses are a finger's (touch start and end), as on a phone.
const touch = process.argv.includes('--touch');
// --browser-flag FLAG (again for more) starts Chromium so; --expect-failed WHAT: the page must
// refuse to start, saying why (wasm, webgl), and show its words.
const browserFlags = process.argv.flatMap((a, i) => (a === '--browser-flag' ? [process.argv[i + 1]] : []));
const expectFailed = option('expect-failed', '');
// --hide NAME: the page's global NAME (or a dotted path from window) is gone before its scripts
// run (a browser without it).
const hide = option('hide', '');
const kStepTimeoutMs = Number(option('step-timeout', '60000'));
const strictAudio = process.argv.includes('--strict-audio');
const throttle = process.argv.includes('--throttle');
const visitFirst = process.argv.includes('--visit-first');
const offline = process.argv.includes('--offline');
const scale = Number(option('scale', '1'));
// --install-check: the browser finds the page installable, and a picture of what it would
// put on a home screen is taken from the manifest (install.png).
const installCheck = process.argv.includes('--install-check');
// --new-build LINK=DIR: after the first visit the host's folder (the symbolic link LINK) is
// another build's (DIR); the second visit must run that build, and the browser keep its files
// alone, the old build's cache gone.
const newBuild = option('new-build', '');
const kBroadband = {offline: false, latency: 100, downloadThroughput: 9e6 / 8, uploadThroughput: 2e6 / 8};
const kSecondVisitBytes = 50 * 1024;

// A phone's rule for audio: a context starts suspended and resumes only while the browser
// handles a user action it counts (not a finger landing, which a page may still cancel).
function strictAudioRule() {
  const counted = ['touchend', 'pointerup', 'click', 'keydown', 'mousedown'];
  let inside = 0;
  for (const type of counted) {
    window.addEventListener(type, (e) => {
      if (!e.isTrusted || (type === 'pointerup' && e.pointerType === 'mouse')) return;
      ++inside;
      setTimeout(() => --inside, 0);
    }, true);
  }
  const Real = window.AudioContext;
  const resume = Real.prototype.resume, suspend = Real.prototype.suspend;
  window.velmoraRefusedResumes = 0;
  Real.prototype.resume = function () {
    if (!inside) {
      // As a browser does, the promise waits until the audio runs, if ever.
      ++window.velmoraRefusedResumes;
      return new Promise((resolve) => this.addEventListener('statechange', () => this.state === 'running' && resolve()));
    }
    return resume.call(this);
  };
  class Strict extends Real {
    constructor(...args) {
      super(...args);
      suspend.call(this);
    }
  }
  window.AudioContext = window.webkitAudioContext = Strict;
}

// One command a line, '#' comments, double-quoted arguments with \n \" \\ escapes.
function parse(text, file) {
  const out = [];
  text.split('\n').forEach((raw, i) => {
    const words = [];
    let word = null, quoted = false;
    for (let k = 0; k < raw.length; ++k) {
      const c = raw[k];
      if (quoted) {
        if (c === '\\' && k + 1 < raw.length) {
          const n = raw[++k];
          word += n === 'n' ? '\n' : n;
        } else if (c === '"') {
          quoted = false;
        } else {
          word += c;
        }
      } else if (c === '"') {
        quoted = true;
        if (word === null) word = '';
      } else if (c === '#' && word === null) {
        break;
      } else if (c === ' ' || c === '\t' || c === '\r') {
        if (word !== null) words.push(word), word = null;
      } else {
        word = (word || '') + c;
      }
    }
    if (word !== null) words.push(word);
    if (words.length) out.push({file: file, line: i + 1, words: words});
  });
  return out;
}

function load(file) {
  const lines = [];
  for (const c of parse(fs.readFileSync(file, 'utf8'), file)) {
    if (c.words[0] === 'include') lines.push(...load(path.resolve(path.dirname(file), c.words[1])));
    else lines.push(c);
  }
  return lines;
}

class Failed extends Error {}

async function main() {
  const commands = load(scriptFile);
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // Root in a container has no sandbox; WebGL comes from the software rasteriser.
    // Audio as a visitor's browser has it: nothing may sound before the first touch.
    args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader',
           '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required',
           '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...browserFlags],
  });
  let code = 0;
  try {
    const page = await browser.newPage();
    // --viewport WxH: the browser window's size (800x600 unless told), at --scale pixels a point.
    const [vw, vh] = option('viewport', '800x600').split('x').map(Number);
    const viewport = (w, h) => page.setViewport({width: w, height: h, deviceScaleFactor: scale, hasTouch: touch,
                                                 isMobile: touch, isLandscape: w > h});
    await viewport(vw, vh);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    // What each visit downloads, and every failed request: the page's own and its service
    // worker's, which fetches for it.
    const traffic = {bytes: 0, own: 0, failures: [], urls: []};
    let networkOff = false;
    const gameFolder = new URL('./', url).href;
    const own = (at) => !at || at.startsWith(gameFolder);
    const watch = async (session, who) => {
      await session.send('Network.enable');
      if (throttle) await session.send('Network.emulateNetworkConditions', kBroadband);
      const fromWorker = new Set();
      const urls = new Map();
      session.on('Network.responseReceived', (e) => {
        urls.set(e.requestId, e.response.url);
        if (e.response.fromServiceWorker) fromWorker.add(e.requestId);
        if (e.response.status >= 400) traffic.failures.push(`${who}: ${e.response.status} ${e.response.url}`);
      });
      session.on('Network.loadingFinished', (e) => {
        if (fromWorker.has(e.requestId)) return;
        // The game's own files, and the publisher's content beside them.
        const at = urls.get(e.requestId) || '';
        traffic.bytes += e.encodedDataLength;
        if (at.startsWith(gameFolder)) traffic.own += e.encodedDataLength;
        traffic.urls.push(`${who} ${e.encodedDataLength} ${at}`);
      });
      session.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
      session.on('Network.loadingFailed', (e) => {
        const at = urls.get(e.requestId) || '';
        // Offline, the service worker asks the network for the page first and falls back on
        // its cache, as it should; the page's own requests must all be answered.
        const expected = networkOff && (!own(at) || who === 'service worker');
        if (!e.canceled && !expected) traffic.failures.push(`${who}: ${e.errorText} ${at}`);
      });
      return session;
    };
    const sessions = [await watch(cdp, 'page')];
    const setOffline = (off) => Promise.all(sessions.map((s) => s.send('Network.emulateNetworkConditions',
        off ? {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1}
            : (throttle ? kBroadband : {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1}))));
    // A link opens a tab of its own, which hides the game's (a hidden tab gets no frames):
    // the tab is noted and closed, and the game's comes back to the front, as a player would.
    // The page's service worker is watched as the page is.
    const tabs = [];
    let ownTab = false;  // a tab the test opens itself
    browser.on('targetcreated', async (target) => {
      if (target.type() === 'service_worker') {
        const s = await watch(await target.createCDPSession(), 'service worker').catch(() => null);
        if (s) sessions.push(s);
        return;
      }
      if (target.type() !== 'page' || ownTab) return;
      const tab = await target.page();
      if (!tab || tab === page) return;
      tabs.push(target.url());
      await tab.close().catch(() => {});
      await page.bringToFront().catch(() => {});
    });
    const log = [];
    const errors = [];
    // With the network off, the publisher's settings and pictures fail as any failed fetch
    // does (the browser says so in the console); nothing of the game's own may fail.
    page.on('console', (m) => {
      log.push(m.text());
      const from = m.location() && m.location().url;
      if (m.type() === 'error' && !(networkOff && m.text().startsWith('Failed to load resource') && !own(from)))
        errors.push(m.text() + (from ? ` (${from})` : ''));
    });
    page.on('pageerror', (e) => { log.push('page error: ' + e.message); errors.push('page error: ' + e.message); });
    // --hide A.B.C deletes C from window.A.B (a browser without it).
    if (hide) await page.evaluateOnNewDocument((name) => {
      const parts = name.split('.');
      const last = parts.pop();
      delete parts.reduce((at, p) => at[p], window)[last];
    }, hide);
    if (strictAudio) await page.evaluateOnNewDocument(strictAudioRule);
    const address = url + (url.includes('?') ? '&' : '?') + 'clock=held';
    // A visit: the page until its first frame (or its refusal, or the turn card at its start).
    const visit = async (what) => {
      traffic.bytes = traffic.own = 0;
      traffic.urls = [];
      const loadStart = Date.now();
      await page.goto(address, {waitUntil: 'load'});
      await page.waitForFunction('window.velmora && (window.velmora.ready || window.velmora.failed || window.velmora.portrait)',
                                 {timeout: kStepTimeoutMs});
      const ms = Date.now() - loadStart;
      if (await page.evaluate('window.velmora.ready')) {
        const marks = await page.evaluate('JSON.stringify(window.velmora.marks)');
        console.log(`web: ${what}: first frame ${ms} ms after the page was asked for${throttle ? ' at 9 Mbit/s, 100 ms' : ''}` +
                    `, ${traffic.bytes} bytes downloaded so far; the page's steps (ms): ${marks}`);
      }
      return ms;
    };
    // How many drawings the page rasterised and how many it read back from its cache, once
    // that has settled (nothing new for a second and a half).
    const rasters = async () => {
      let last = '', since = Date.now();
      for (const end = Date.now() + kStepTimeoutMs; Date.now() < end;) {
        const now = await page.evaluate(() => window.velmora.text('velmora_web_rasters', ''));
        if (now !== last) last = now, since = Date.now();
        else if (Date.now() - since > 1500) break;
        await new Promise((r) => setTimeout(r, 250));
      }
      const [drawn, kept] = last.split(' ').map(Number);
      return {drawn: drawn || 0, kept: kept || 0};
    };
    if (visitFirst) {
      await visit('first visit');
      // Every file of the build is kept once the game runs and the worker has the rest.
      await page.waitForFunction('window.velmora.keptOf > 0 && window.velmora.kept >= window.velmora.keptOf',
                                 {timeout: kStepTimeoutMs, polling: 200});
      const first = await rasters();
      // The cache has taken what was drawn once the page's last writes are in.
      await new Promise((r) => setTimeout(r, 500));
      console.log(`web: first visit: ${traffic.bytes} bytes downloaded in all; ${first.drawn} drawings rasterised, ` +
                  `${first.kept} read back from the cache`);
      if (offline) await setOffline(networkOff = true);
      if (newBuild) {
        const [link, dir] = newBuild.split('=');
        fs.symlinkSync(path.resolve(dir), link + '.new');
        fs.renameSync(link + '.new', link);
      }
    }
    await visit(visitFirst ? (offline ? 'offline visit' : 'second visit') : 'visit');
    if (visitFirst && !offline) {
      // What the worker and the browser still fetched: the page revalidated, the worker checked.
      // The publisher's settings and pictures are fetched afresh at each visit, as the game
      // keeps nothing of them.
      await new Promise((r) => setTimeout(r, 500));
      console.log(`web: second visit downloaded ${traffic.own} bytes of the game's files ` +
                  `(${traffic.bytes} with the publisher's content)`);
      if (traffic.own >= kSecondVisitBytes)
        throw new Failed(`a second visit downloaded ${traffic.own} bytes of the game's: ${traffic.urls.join(', ')}`);
    }
    if (visitFirst) {
      // The same screen as on the first visit: every drawing it shows comes from the cache.
      const second = await rasters();
      console.log(`web: ${offline ? 'offline' : 'second'} visit: ${second.kept} drawings read back from the cache, ` +
                  `${second.drawn} rasterised`);
      if (second.drawn > 0 || second.kept === 0)
        throw new Failed(`the visit after the first rasterised ${second.drawn} drawings and read ${second.kept} back`);
    }
    if (newBuild) {
      // The page is the new build's, and once its worker has everything, its cache is the only one.
      const want = fs.readFileSync(path.join(newBuild.split('=')[1], 'index.html'), 'utf8').match(/data-build="(\w+)"/)[1];
      const got = await page.evaluate('document.documentElement.dataset.build');
      if (got !== want) throw new Failed(`the second visit ran build ${got}, not the new ${want}`);
      await page.waitForFunction('window.velmora.keptOf > 0 && window.velmora.kept >= window.velmora.keptOf',
                                 {timeout: kStepTimeoutMs, polling: 200});
      // (The rasters of the drawings are the game's, not a build's: they stay.)
      const kept = await page.waitForFunction(async (name) => {
        const names = (await caches.keys()).filter((n) => n !== 'velmora-rasters');
        return names.length === 1 && names[0] === name ? names : false;
      }, {timeout: kStepTimeoutMs, polling: 200}, 'velmora-' + want).then((h) => h.jsonValue());
      console.log(`web: the new build ${want} runs, its files alone kept (${kept.join(', ')})`);
    }
    if (installCheck) {
      const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
      if (installabilityErrors.length)
        throw new Failed('the page cannot be installed: ' + installabilityErrors.map((e) => e.errorId).join(', '));
      const {url: manifestUrl, errors, data} = await cdp.send('Page.getAppManifest');
      if (errors.length) throw new Failed('the manifest has errors: ' + errors.map((e) => e.message).join(', '));
      const manifest = JSON.parse(data);
      console.log(`web: installable: "${manifest.name}", ${manifest.display}, ${manifest.orientation}, icons ` +
                  manifest.icons.map((i) => `${i.sizes} ${i.purpose || 'any'}`).join(', '));
      // The home screen's view of it, on a page of its own (the game's tab stays as it is).
      ownTab = true;
      const shot = await browser.newPage();
      await shot.setViewport({width: 480, height: 300, deviceScaleFactor: 2});
      // The icon as the page's own origin has it (its files are for that origin alone).
      const icon = await page.evaluate(async (src) => {
        const blob = await (await fetch(src)).blob();
        return await new Promise((resolve) => {
          const reader = new FileReader();
          reader.onload = () => resolve(reader.result);
          reader.readAsDataURL(blob);
        });
      }, new URL(manifest.icons.find((i) => i.sizes === '192x192').src, manifestUrl).href);
      await shot.setContent(`<body style="margin:0;height:100vh;display:flex;align-items:center;justify-content:center;
        gap:28px;background:linear-gradient(#3a3a5a,#5b2a4e);font:600 15px sans-serif;color:#fff">
        <div style="text-align:center"><img src="${icon}" style="width:96px;border-radius:22px"><div>${manifest.short_name}</div></div>
        <div style="max-width:220px;line-height:1.5">${manifest.name}<br>${manifest.display}, ${manifest.orientation}<br>
        ${manifest.icons.length} icons; theme ${manifest.theme_color}</div></body>`, {waitUntil: 'load'});
      await shot.screenshot({path: path.resolve(shots, 'install.png')});
      await shot.close();
      ownTab = false;
      await page.bringToFront();
    }
    const failed = await page.evaluate('window.velmora.failed');
    if (expectFailed) {
      if (failed !== expectFailed) throw new Failed(`expected the page to refuse (${expectFailed}), got "${failed}"`);
      const words = await page.evaluate('document.getElementById("words").textContent');
      const shown = await page.evaluate('!document.getElementById("cover").classList.contains("hidden")');
      const picture = await page.evaluate('!document.getElementById("picture").classList.contains("hidden")');
      if (!shown || !words || !picture) throw new Failed('the page refused without a picture and a sentence');
      // And whoever hosts it reads in the console what to change.
      const told = log.find((line) => line.startsWith('Velmora cannot start here: '));
      if (!told) throw new Failed('the page refused without telling the console why');
      console.log(`web: the page says: ${words}; the console: ${told.slice('Velmora cannot start here: '.length)}`);
      await page.screenshot({path: path.resolve(shots, `refused_${expectFailed}.png`)});
      return;
    }
    if (failed) throw new Failed('the page did not start the game: ' + failed);

    let clock = 0;
    const taken = () => page.evaluate('[window.velmora.buttons || 0, window.velmora.moves || 0]');
    // The game has the pointer events once its counters have moved on.
    const until = (expr) => page.waitForFunction(expr, {timeout: kStepTimeoutMs, polling: 'raf'});
    const pointAt = async (c, where) => {
      if (c.words.length >= 3 && !isNaN(Number(c.words[1]))) {
        const r = await page.evaluate('(() => { const b = Module.canvas.getBoundingClientRect(); ' +
                                      'return [b.left, b.top, b.width, b.height]; })()');
        return {x: r[0] + Number(c.words[1]) * r[2] / 800, y: r[1] + Number(c.words[2]) * r[3] / 600};
      }
      const p = await page.evaluate((p) => window.velmora.locate(p), where);
      if (!p) throw new Failed(`${c.words[0]} ${where}: no point of it on the stage takes a press`);
      return p;
    };
    let at = null;
    const move = async (p) => {
      // The browser sends no move to where the pointer already is.
      if (at && Math.abs(at.x - p.x) < 0.5 && Math.abs(at.y - p.y) < 0.5) return;
      const [, moves] = await taken();
      await page.mouse.move(p.x, p.y);
      at = p;
      await until(`window.velmora.moves > ${moves}`);
    };
    const button = async (down) => {
      const [buttons] = await taken();
      await (down ? page.mouse.down() : page.mouse.up());
      await until(`window.velmora.buttons > ${buttons}`);
    };
    let shotCount = 0;
    let pressed = false;
    // Under a phone's rule for audio the sound runs from the first tap on (a resume the
    // browser allowed takes a moment to land).
    const soundFromFirstTap = async () => {
      if (pressed || !strictAudio) return;
      pressed = true;
      const state = 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state';
      await page.waitForFunction(`${state} === "running"`, {timeout: 5000}).catch(() => {});
      const got = await page.evaluate(state);
      if (got !== 'running') throw new Failed(`the first tap did not start the sound: it is ${got}`);
    };
    const began = Date.now();
    for (const [n, c] of commands.entries()) {
      if (n && n % 100 === 0) console.log(`web: ${n} of ${commands.length} lines, ${((Date.now() - began) / 1000).toFixed(1)} s`);
      const [verb, ...args] = c.words;
      const where = `${path.basename(c.file)} line ${c.line}`;
      try {
        if (verb === 'wait') {
          // Against a real server the clock goes no faster than real time: answers need it.
          const end = clock + Number(args[0]);
          while (clock < end) {
            clock = realTime ? Math.min(end, clock + 100) : end;
            if (realTime) await new Promise((r) => setTimeout(r, 100));
            await page.evaluate((t) => { window.velmora.clockLimit = t; }, clock);
            await until(`window.velmora.clockMs >= ${clock}`);
          }
        } else if (touch && (verb === 'press' || verb === 'tap')) {
          // The game hears a finger as a move there, a press and a lift.
          const p = await pointAt(c, args[0]);
          const [buttons] = await taken();
          await page.touchscreen.tap(p.x, p.y);
          await until(`window.velmora.buttons >= ${buttons + 2}`);
          await soundFromFirstTap();
        } else if (verb === 'press' || verb === 'tap') {
          // A finger lands where it presses: the pointer is there first.
          await move(await pointAt(c, args[0]));
          await button(true);
          await button(false);
          await soundFromFirstTap();
        } else if (verb === 'move') {
          await move(await pointAt(c, args[0]));
        } else if (verb === 'down') {
          if (args.length) await move(await pointAt(c, args[0]));
          await button(true);
        } else if (verb === 'up') {
          await button(false);
        } else if (verb === 'call') {
          if (!(await page.evaluate((n) => window.velmora.call(n), args[0])))
            throw new Failed(`call ${args[0]}: the game has no such function`);
        } else if (verb === 'expect' && args[0] === 'screen') {
          const got = await page.evaluate('window.velmora.screen');
          if (got !== args[1]) throw new Failed(`expected screen ${args[1]}, got ${got}`);
        } else if (verb === 'expect' && args[0] === 'field') {
          const got = await page.evaluate((n) => window.velmora.field(n), args[1]);
          if (got !== args[2]) throw new Failed(`expected field ${args[1]} ${args[2]}, got ${got}`);
        } else if (verb === 'expect' && args[0] === 'soon') {
          // expect soon field NAME VALUE: the browser's own storage answers in its own time,
          // not the held clock's: the clock goes on a frame at a time, up to five seconds of
          // it, until the field comes right.
          const end = clock + 5000;
          let got = await page.evaluate((n) => window.velmora.field(n), args[2]);
          while (got !== args[3] && clock < end) {
            clock += 1000 / 30;
            await page.evaluate((t) => { window.velmora.clockLimit = t; }, clock);
            await until(`window.velmora.clockMs >= ${clock}`);
            await new Promise((r) => setTimeout(r, 20));
            got = await page.evaluate((n) => window.velmora.field(n), args[2]);
          }
          if (got !== args[3]) throw new Failed(`expected field ${args[2]} ${args[3]} within 5 s, got ${got}`);
        } else if (verb === 'expect' && args[0] === 'saved') {
          // The download lands in its folder under the proposed name, once written whole.
          const file = path.join(downloads, args[1]);
          const end = Date.now() + kStepTimeoutMs;
          while (!fs.existsSync(file) && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
          if (!fs.existsSync(file)) throw new Failed(`expected a download named ${args[1]}, none came`);
          console.log(`web: saved ${file} (${fs.statSync(file).size} bytes)`);
        } else if (verb === 'expect' && (args[0] === 'visible' || args[0] === 'exists')) {
          // "" when there is no such clip, else whether it is visible: "0" or "1".
          const got = await page.evaluate((p) => window.velmora.text('velmora_web_visible', p), args[1]);
          const have = args[0] === 'exists' ? (got === '' ? '0' : '1') : got;
          if (got === '' && args[0] === 'visible') throw new Failed(`expected ${args[1]} to exist, it does not`);
          if (have !== args[2]) throw new Failed(`expected ${args[0]} ${args[1]} ${args[2]}, got ${have}`);
        } else if (verb === 'measure') {
          // measure MS: the clock goes free (for good) and the frames of MS of real time are
          // timed as a player gets them, each drawn whole: the frame's own work on the game's
          // thread, and the time between frames (the browser's drawing of them is in that).
          // Every frame is drawn whole, as if everything on the screen moved.
          await page.evaluate(() => { window.velmora.free = true; window.velmora.redraw = true; window.velmora.measured = []; });
          await new Promise((r) => setTimeout(r, Number(args[0])));
          const m = await page.evaluate(() => {
            const got = window.velmora.measured;
            window.velmora.measured = null;
            window.velmora.redraw = false;
            return got;
          });
          const pick = (list, q) => list.length ? list[Math.min(list.length - 1, Math.floor(q * list.length))] : 0;
          const work = m.map((f) => f[1]).sort((a, b) => a - b);
          const drawnWork = m.filter((f) => f[2]).map((f) => f[1]).sort((a, b) => a - b);
          const gaps = m.slice(1).map((f, i) => f[0] - m[i][0]).sort((a, b) => a - b);
          const heap = await page.evaluate(() => Module._velmora_web_heap_bytes());
          console.log(`web: measured ${m.length} frames on ${await page.evaluate('window.velmora.screen')} ` +
                      `(${drawnWork.length} drawn): work median ${pick(work, 0.5).toFixed(2)} ms, ` +
                      `95% ${pick(work, 0.95).toFixed(2)} ms, longest ${pick(work, 1).toFixed(2)} ms; drawn ` +
                      `median ${pick(drawnWork, 0.5).toFixed(2)} ms; between frames median ` +
                      `${pick(gaps, 0.5).toFixed(2)} ms, 95% ${pick(gaps, 0.95).toFixed(2)} ms; heap ${(heap / 1048576).toFixed(1)} MB`);
        } else if (verb === 'expect' && args[0] === 'opened') {
          // expect opened URL N: URL may start at "/", on the page's own server.
          const want = args[1].startsWith('/') ? new URL(url).origin + args[1] : args[1];
          const opened = await page.evaluate('window.velmora.opened || []');
          const n = opened.filter((u) => u === want).length;
          if (n !== Number(args[2])) throw new Failed(`expected ${want} opened ${args[2]} times, got ${n} (${opened.join(', ')})`);
        } else if (verb === 'expect' && args[0] === 'audio') {
          // expect audio suspended|running: the state of the page's audio output (a resume
          // the browser allowed takes a moment to land).
          const state = '(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : "none"';
          await page.waitForFunction(`${state} === ${JSON.stringify(args[1])}`, {timeout: 5000}).catch(() => {});
          const got = await page.evaluate(state);
          if (got !== args[1]) throw new Failed(`expected the audio ${args[1]}, it is ${got}`);
        } else if (verb === 'audio' && args[0] === 'stopped') {
          // The device stops the page's audio (a phone does, while the page is away).
          await page.evaluate('Module.SDL2.audioContext.suspend()');
        } else if (verb === 'reload') {
          await visit('visit again');
          clock = 0;
          at = null;
          if (await page.evaluate('window.velmora.failed')) throw new Failed('the page did not start the game again');
        } else if (verb === 'network') {
          if (args[0] === 'off') {
            await page.waitForFunction('window.velmora.keptOf > 0 && window.velmora.kept >= window.velmora.keptOf',
                                       {timeout: kStepTimeoutMs, polling: 200});
          }
          await setOffline(networkOff = args[0] === 'off');
        } else if (verb === 'viewport') {
          // The window turned or resized: in portrait the card shows; in landscape the game
          // has drawn a frame at the new size.
          const [w, h] = args[0].split('x').map(Number);
          await viewport(w, h);
          at = null;
          if (h > w) await until('window.velmora.portrait');
          else await until('!window.velmora.portrait && window.velmora.ready');
        } else if (verb === 'expect' && args[0] === 'paused') {
          // The game's clock stays where it is though the test lets it go on.
          const before = await page.evaluate('window.velmora.clockMs');
          await page.evaluate((t) => { window.velmora.clockLimit = t; }, clock + 1000);
          await new Promise((r) => setTimeout(r, 500));
          const after = await page.evaluate('window.velmora.clockMs');
          await page.evaluate((t) => { window.velmora.clockLimit = t; }, clock);
          if (after !== before) throw new Failed(`expected the game paused, its clock went from ${before} to ${after} ms`);
        } else if (verb === 'expect' && args[0] === 'card') {
          const shown = await page.evaluate('!document.getElementById("turn").classList.contains("hidden")');
          if (shown !== (args[1] === 'turn')) throw new Failed(`expected card ${args[1]}, the card is ${shown ? 'shown' : 'hidden'}`);
        } else if (verb === 'expect' && args[0] === 'printed') {
          // A job is handed to the browser once its picture is made, on a worker.
          const end = Date.now() + kStepTimeoutMs;
          let n = await page.evaluate('window.velmora.printed || 0');
          while (n < Number(args[1]) && Date.now() < end) {
            await new Promise((r) => setTimeout(r, 100));
            n = await page.evaluate('window.velmora.printed || 0');
          }
          if (n !== Number(args[1])) throw new Failed(`expected ${args[1]} print jobs, got ${n}`);
        } else if (verb === 'screenshot') {
          // A frame drawn since the last step: the page's own picture of it.
          await new Promise((r) => setTimeout(r, 100));
          const file = path.resolve(shots, args[0]);
          fs.mkdirSync(path.dirname(file), {recursive: true});
          await page.screenshot({path: file});
          ++shotCount;
        } else if (verb === 'expect' || verb === 'clear') {
          // What only the test doubles can count (cues, views, adverts) is not seen here.
        } else {
          throw new Failed(`${verb}: not something a browser run can do`);
        }
      } catch (e) {
        // What the page showed then, to see why.
        await page.screenshot({path: path.resolve(shots, 'failed.png')}).catch(() => {});
        if (e instanceof Failed) throw new Failed(`${where}: ${e.message}`);
        throw new Failed(`${where}: ${c.words.join(' ')}: ${e.message}`);
      }
    }
    const drawn = await page.evaluate('window.velmora.drawnMs || []');
    if (drawn.length) {
      const sorted = drawn.slice().sort((a, b) => a - b);
      console.log(`web: drawn frames on the last screen: median ${sorted[sorted.length >> 1].toFixed(2)} ms, ` +
                  `longest ${sorted[sorted.length - 1].toFixed(2)} ms of ${sorted.length}`);
    }
    const longest = await page.evaluate('[window.velmora.longestMs || 0, window.velmora.longestOn || ""]');
    const first = await page.evaluate('window.velmora.firstDrawnMs || 0');
    console.log(`web: the first frame took ${first.toFixed(1)} ms; ` +
                `the longest after it ${longest[0].toFixed(1)} ms, on ${longest[1]}`);
    // The final screen's own (its save and print among them), when the round got there.
    const onFinal = await page.evaluate('(window.velmora.longestBy || {}).final || 0');
    if (onFinal) console.log(`web: the longest frame on the final screen ${onFinal.toFixed(1)} ms`);
    const [buttons, moves] = await taken();
    if (tabs.length) console.log(`web: tabs opened: ${tabs.join(', ')}`);
    const heap = await page.evaluate(() => Module._velmora_web_heap_bytes());
    console.log(`web: the program's heap reached ${(heap / 1048576).toFixed(1)} MB`);
    console.log(`web: ${commands.length} lines held, ${shotCount} screenshots, screen ` +
                `${await page.evaluate('window.velmora.screen')}; the game took ${buttons} button and ${moves} move events`);
    if (process.env.VELMORA_WEB_LOG) fs.writeFileSync(process.env.VELMORA_WEB_LOG, log.join('\n') + '\n');
    const refused = await page.evaluate('window.velmoraRefusedResumes || 0');
    if (strictAudio) console.log(`web: the browser refused ${refused} early tries to start the audio`);
    if (errors.length || traffic.failures.length)
      throw new Failed(`the console was not clean: ${[...errors, ...traffic.failures].join('; ')}`);
  } catch (e) {
    console.log(e instanceof Failed ? e.message : 'web: ' + (e.stack || e));
    code = 1;
  } finally {
    await browser.close();
  }
  process.exit(code);
}

main();
