// Serves the behaviours the browser's HTTP client must survive and runs http_check.js's
// program against them under node (whose fetch is the browser's):
//   node http_check.js PROGRAM.js
'use strict';
const http = require('http');
const {execFile} = require('child_process');

const program = process.argv[2];
const hung = [];
const server = http.createServer((req, res) => {
  const path = req.url.split('?')[0];
  if (path === '/ok') {
    // "hello world" in pieces, a gap apart
    res.writeHead(200, {'Content-Type': 'text/plain'});
    res.write('hello');
    setTimeout(() => { res.write(' wor'); setTimeout(() => res.end('ld'), 30); }, 30);
  } else if (path === '/big') {
    res.writeHead(200, {'Content-Type': 'application/octet-stream'});  // chunked: no length
    let sent = 0;
    const more = () => {
      if (sent >= 400000 || res.destroyed) return res.end();
      sent += 16384;
      res.write(Buffer.alloc(16384, 120), () => setTimeout(more, 1));
    };
    more();
  } else if (path === '/big-announced') {
    res.writeHead(200, {'Content-Type': 'application/octet-stream', 'Content-Length': '400000'});
    res.end(Buffer.alloc(400000, 120));
  } else if (path === '/hang') {
    hung.push(res);
  } else if (path === '/trickle') {
    res.writeHead(200, {'Content-Type': 'text/plain'});
    const t = setInterval(() => (res.destroyed ? clearInterval(t) : res.write('.')), 50);
    res.on('close', () => clearInterval(t));
  } else {
    res.writeHead(404, {'Content-Type': 'text/plain'});
    res.end('not here');
  }
});

const want = [
  'ok done hello world in pieces',
  'status error status 404',
  'over-cap-chunked error body over cap',
  'over-cap-announced error body over cap',
  'cap-exact done hello world in pieces',
  'cap-one-short error body over cap',
  'hang error timed out',
  'trickle-past-timeout error timed out',
  'not-web error not an http address',
  'cancelled cancelled',
  'pending 0',
];

server.listen(0, '127.0.0.1', () => {
  const base = `http://127.0.0.1:${server.address().port}`;
  execFile(process.execPath, [program, base], {timeout: 30000}, (error, stdout, stderr) => {
    const got = stdout.trim().split('\n').sort();
    const missing = want.filter((w) => !got.includes(w));
    const extra = got.filter((g) => !want.includes(g));
    for (const g of got) console.log('  ' + g);
    if (error || missing.length || extra.length) {
      console.log('http check failed' + (error ? ': ' + error.message : ''));
      for (const m of missing) console.log('  wanted: ' + m);
      for (const e of extra) console.log('  not wanted: ' + e);
      if (stderr) console.log(stderr);
      process.exitCode = 1;
    } else {
      console.log(`http check: ${want.length} outcomes as the desktop client's`);
    }
    for (const r of hung) r.destroy();
    server.close();
    server.closeAllConnections();
  });
});
