// Plays the browser build in headless Chromium with real pointer events, from a script in the
// scenario language (the part that a finger can do: press, move, down, up, tap, wait, expect
// screen and field, call, screenshot, include, expect saved). The page runs with its clock
// held (?clock=held): each wait lets the game's clock go that far in a scenario's frames, so a
// browser run plays exactly as the same lines do headless, however slow the machine.
//
//   node play.js --url URL --script FILE [--shots DIR] [--downloads DIR] [--chromium PATH] [--real-time]
//                [--touch] [--viewport WxH] [--browser-flag FLAG]... [--hide NAME] [--expect-failed WHAT]
// --real-time: waits take at least their time in real time too (a real server's answers).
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
// --hide NAME: the page's global NAME is gone before its scripts run (a browser without it).
const hide = option('hide', '');
const kStepTimeoutMs = Number(option('step-timeout', '60000'));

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
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required', ...browserFlags],
  });
  let code = 0;
  try {
    const page = await browser.newPage();
    // --viewport WxH: the browser window's size (800x600 unless told).
    const [vw, vh] = option('viewport', '800x600').split('x').map(Number);
    await page.setViewport({width: vw, height: vh, deviceScaleFactor: 1, hasTouch: touch});
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    // A link opens a tab of its own, which hides the game's (a hidden tab gets no frames):
    // the tab is noted and closed, and the game's comes back to the front, as a player would.
    const tabs = [];
    browser.on('targetcreated', async (target) => {
      if (target.type() !== 'page') return;
      const tab = await target.page();
      if (!tab || tab === page) return;
      tabs.push(target.url());
      await tab.close().catch(() => {});
      await page.bringToFront().catch(() => {});
    });
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push('page error: ' + e.message));
    if (hide) await page.evaluateOnNewDocument((name) => { delete window[name]; }, hide);
    const loadStart = Date.now();
    await page.goto(url + (url.includes('?') ? '&' : '?') + 'clock=held', {waitUntil: 'load'});
    await page.waitForFunction('window.velmora && (window.velmora.ready || window.velmora.failed)',
                               {timeout: kStepTimeoutMs});
    const failed = await page.evaluate('window.velmora.failed');
    if (expectFailed) {
      if (failed !== expectFailed) throw new Failed(`expected the page to refuse (${expectFailed}), got "${failed}"`);
      const words = await page.evaluate('document.getElementById("words").textContent');
      const shown = await page.evaluate('!document.getElementById("cover").classList.contains("hidden")');
      if (!shown || !words) throw new Failed('the page refused without saying why');
      console.log(`web: the page says: ${words}`);
      await page.screenshot({path: path.resolve(shots, `refused_${expectFailed}.png`)});
      return;
    }
    if (failed) throw new Failed('the page did not start the game: ' + failed);
    const firstFrame = await page.evaluate('window.velmora.firstFrameMs - window.velmora.startMs');
    console.log(`web: first frame ${Math.round(firstFrame)} ms after the page's script ran, ` +
                `${Date.now() - loadStart} ms after the page was asked for`);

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
        } else if (verb === 'press' || verb === 'tap') {
          // A finger lands where it presses: the pointer is there first.
          await move(await pointAt(c, args[0]));
          await button(true);
          await button(false);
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
          // expect audio suspended|running: the state of the page's audio output.
          const got = await page.evaluate('(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : "none"');
          if (got !== args[1]) throw new Failed(`expected the audio ${args[1]}, it is ${got}`);
        } else if (verb === 'expect' && args[0] === 'printed') {
          const n = await page.evaluate('window.velmora.printed || 0');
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
    const [buttons, moves] = await taken();
    if (tabs.length) console.log(`web: tabs opened: ${tabs.join(', ')}`);
    const heap = await page.evaluate(() => Module._velmora_web_heap_bytes());
    console.log(`web: the program's heap reached ${(heap / 1048576).toFixed(1)} MB`);
    console.log(`web: ${commands.length} lines held, ${shotCount} screenshots, screen ` +
                `${await page.evaluate('window.velmora.screen')}; the game took ${buttons} button and ${moves} move events`);
    if (process.env.VELMORA_WEB_LOG) fs.writeFileSync(process.env.VELMORA_WEB_LOG, log.join('\n') + '\n');
  } catch (e) {
    console.log(e instanceof Failed ? e.message : 'web: ' + (e.stack || e));
    code = 1;
  } finally {
    await browser.close();
  }
  process.exit(code);
}

main();
