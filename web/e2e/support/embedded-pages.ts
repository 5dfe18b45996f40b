import { existsSync, readFileSync, statSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import type { BrowserContext } from 'playwright-core';

const distDir = resolve(new URL('../../dist', import.meta.url).pathname);
const API_PREFIXES = ['/auth/v1', '/rest/v1', '/functions/v1', '/realtime/v1', '/storage/v1'];
const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
};

function pageFile(path: string): string {
  const candidates = [path, `${path}.html`, `${path}/index.html`, '/index.html'];
  for (const candidate of candidates) {
    const file = join(distDir, candidate);
    if (existsSync(file) && statSync(file).isFile()) return file;
  }
  return join(distDir, 'index.html');
}

/**
 * Serves the built pages from disk the way the desktop host serves its
 * embedded copy, so a page can be reloaded while the platform server is down.
 * API requests still go to the (stopped or running) real server.
 */
export async function servePagesLikeTheHost(
  context: BrowserContext,
  serverUrl: string,
): Promise<void> {
  await context.route(`${serverUrl}/**`, async (route) => {
    const path = new URL(route.request().url()).pathname;
    if (API_PREFIXES.some((prefix) => path.startsWith(prefix))) return route.continue();
    const file = pageFile(path);
    return route.fulfill({
      status: 200,
      contentType: TYPES[extname(file)] ?? 'application/octet-stream',
      body: readFileSync(file),
    });
  });
}
