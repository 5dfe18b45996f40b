import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';
import type { TestProject } from 'vitest/node';
import { serverBinary, startServer, removeDataDir } from './server';
import { chromiumArgs, CHROMIUM_PATH } from './chromium';

declare module 'vitest' {
  export interface ProvidedContext {
    browserEndpoint: string;
    serverUrl: string;
    serverDataDir: string;
  }
}

// One Chromium and one platform server for the whole run keep the suite fast;
// tests that must stop a server start their own.
export default async function setup(project: TestProject) {
  if (!existsSync(serverBinary())) {
    throw new Error(
      `the platform server ${serverBinary()} is not built: run ./gastrovia test, or set GASTROVIA_BUILD_DIR`,
    );
  }
  const browser = await chromium.launchServer({
    executablePath: CHROMIUM_PATH,
    args: chromiumArgs(),
    headless: true,
  });
  project.provide('browserEndpoint', browser.wsEndpoint());

  const server = await startServer();
  project.provide('serverUrl', server.url);
  project.provide('serverDataDir', server.dataDir);

  return async () => {
    await browser.close();
    await server.stop();
    removeDataDir(server.dataDir);
  };
}
