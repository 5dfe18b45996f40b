import { chromium } from 'playwright-core';
import type { TestProject } from 'vitest/node';
import { serverAvailable, startServer, removeDataDir, type RunningServer } from './server';
import { chromiumArgs, CHROMIUM_PATH } from './chromium';
import { probeBackend, type BackendFeatures } from './backend-features';

declare module 'vitest' {
  export interface ProvidedContext {
    browserEndpoint: string;
    serverUrl: string;
    serverDataDir: string;
    backendFeatures: BackendFeatures;
  }
}

// One Chromium and one platform server for the whole run keep the suite fast;
// tests that must stop a server start their own.
export default async function setup(project: TestProject) {
  const browser = await chromium.launchServer({
    executablePath: CHROMIUM_PATH,
    args: chromiumArgs(),
    headless: true,
  });
  project.provide('browserEndpoint', browser.wsEndpoint());

  let server: RunningServer | undefined;
  if (serverAvailable()) {
    server = await startServer();
    project.provide('serverUrl', server.url);
    project.provide('serverDataDir', server.dataDir);
    const features = await probeBackend(server.url);
    project.provide('backendFeatures', features);
    const missing = Object.entries(features).filter(([, offered]) => !offered);
    if (missing.length > 0) {
      console.log(
        `note: the server does not offer ${missing.map(([name]) => name).join(', ')} yet; tests needing them are skipped`,
      );
    }
  } else {
    project.provide('backendFeatures', {
      auth: false,
      rest: false,
      functions: false,
      realtime: false,
    });
    project.provide('serverUrl', '');
    project.provide('serverDataDir', '');
  }

  return async () => {
    await browser.close();
    if (server) {
      await server.stop();
      removeDataDir(server.dataDir);
    }
  };
}
