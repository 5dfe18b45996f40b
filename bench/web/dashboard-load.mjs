// Usage: node dashboard-load.mjs <production dist> <development dist>
// Prints the gzipped size of the JavaScript the dashboard page loads and the
// median time until the dashboard's first render, production over development.
import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync } from 'node:fs';
import { extname, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

const require = createRequire(join(process.cwd(), 'package.json'));
const { chromium } = require('playwright-core');
const [productionDir, developmentDir] = process.argv.slice(2);
const ROUNDS = 7;
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.ico': 'image/x-icon',
};

function dashboardScripts(dir) {
  const html = readFileSync(join(dir, 'index.html'), 'utf8');
  const sources = [...html.matchAll(/(?:src|href)="(\/assets\/[^"]+\.js)"/g)].map(
    (match) => match[1],
  );
  return [...new Set(sources)].map((path) => readFileSync(join(dir, path)));
}

function serve(dir) {
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    const candidates = [path, `${path}.html`, `${path}/index.html`, '/index.html'];
    const file = candidates
      .map((candidate) => join(dir, candidate))
      .find((f) => existsSync(f) && statSync(f).isFile());
    response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A shop's modest line: 10 Mbit/s down, 20 ms latency (the static server does not compress).
const SLOW_LINE = {
  offline: false,
  latency: 20,
  downloadThroughput: 1_250_000,
  uploadThroughput: 625_000,
};

async function firstRenderMs(browser, url, throttled) {
  const context = await browser.newContext();
  // Demo mode opens the shell at once, without a session check against a backend.
  await context.addInitScript(() => localStorage.setItem('gastrovia-modo-demonstracao', '1'));
  const page = await context.newPage();
  if (throttled) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SLOW_LINE);
  }
  const started = performance.now();
  await page.goto(`${url}/index.html`, { waitUntil: 'commit' });
  // The frame renders once all of the dashboard's code has loaded and run.
  await page.locator('.shell').waitFor();
  const elapsed = performance.now() - started;
  await context.close();
  return elapsed;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const kb = (bytes) => (bytes / 1024).toFixed(1);
for (const [name, dir] of [
  ['production', productionDir],
  ['development', developmentDir],
]) {
  const files = dashboardScripts(dir);
  const raw = files.reduce((sum, file) => sum + file.length, 0);
  const gzipped = files.reduce((sum, file) => sum + gzipSync(file, { level: 9 }).length, 0);
  console.log(
    `${name}: dashboard JavaScript ${kb(raw)} KiB, ${kb(gzipped)} KiB gzipped (${files.length} files)`,
  );
}

const production = await serve(productionDir);
const development = await serve(developmentDir);
// The same headless flags as the end-to-end tests.
const headlessFlags = JSON.parse(
  readFileSync(new URL('../../web/e2e/support/chromium-flags.json', import.meta.url), 'utf8'),
);
const browser = await chromium.launch({
  executablePath: process.env.GASTROVIA_CHROMIUM ?? '/usr/bin/chromium',
  args: headlessFlags,
});
const address = (server) => `http://127.0.0.1:${server.address().port}`;
const servers = { production, development };

async function compare(throttled) {
  const times = { production: [], development: [] };
  // One warm-up each, then alternate which build goes first so neither profits from order.
  for (const name of ['production', 'development'])
    await firstRenderMs(browser, address(servers[name]), throttled);
  for (let round = 0; round < ROUNDS; round++) {
    const order = round % 2 === 0 ? ['production', 'development'] : ['development', 'production'];
    for (const name of order)
      times[name].push(await firstRenderMs(browser, address(servers[name]), throttled));
  }
  const prod = median(times.production);
  const dev = median(times.development);
  const label = throttled ? '10 Mbit/s line' : 'loopback';
  console.log(
    `dashboard first render, ${label} (median of ${ROUNDS}): production ${prod.toFixed(0)} ms, development ${dev.toFixed(0)} ms, ratio ${(prod / dev).toFixed(2)}`,
  );
}

await compare(false);
await compare(true);
await browser.close();
production.close();
development.close();
