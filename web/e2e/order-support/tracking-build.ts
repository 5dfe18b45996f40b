import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { promisify } from 'node:util';
import type { BrowserContext } from 'playwright-core';

const webDir = resolve(new URL('../..', import.meta.url).pathname);

/**
 * Builds the tracking page for `backendUrl`, the way an installation
 * publishes it with its own backend written in, into a fresh folder.
 */
export async function buildTrackingPage(backendUrl: string): Promise<string> {
  const outDir = mkdtempSync(join(tmpdir(), 'gastrovia-acompanhar-'));
  await promisify(execFile)(
    'npx',
    [
      'vite',
      'build',
      '--config',
      'vite.acompanhar.config.ts',
      '--outDir',
      outDir,
      '--logLevel',
      'error',
    ],
    { cwd: webDir, env: { ...process.env, GASTROVIA_BACKEND_URL: backendUrl } },
  );
  return outDir;
}

/** Publishes the two files under `address` (a folder of any web host) for one browser context. */
export async function publishTrackingPage(
  context: BrowserContext,
  builtDir: string,
  address: string,
) {
  await context.route(`${address}/*`, (route) => {
    const name = basename(new URL(route.request().url()).pathname);
    if (name !== 'acompanhar.html' && name !== 'acompanhar.js')
      return route.fulfill({ status: 404 });
    return route.fulfill({
      status: 200,
      contentType: name.endsWith('.js') ? 'text/javascript' : 'text/html; charset=utf-8',
      body: readFileSync(join(builtDir, name)),
    });
  });
}
