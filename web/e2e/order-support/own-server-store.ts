import type { Browser, Page } from 'playwright-core';
import { ownerWithStore } from '../support/accounts';
import { removeDataDir, startServer, type RunningServer } from '../support/server';
import { connectBrowser } from '../support/session';
import { openTerminal } from './store-fixture';

type Owner = Awaited<ReturnType<typeof ownerWithStore>>;

export interface OwnServerStore {
  browser: Browser;
  server: RunningServer;
  owner: Owner;
  terminalA: Page;
  terminalB: Page;
}

/**
 * A new store on a server of the test file's own (so it may be stopped and
 * started again), signed in on two Brazilian terminals. `beforeB` runs on A
 * before B opens, for what B must find when it loads (the menu).
 */
export async function ownServerStore(
  storeName: string,
  beforeB?: (terminalA: Page, owner: Owner) => Promise<unknown>,
): Promise<OwnServerStore> {
  const browser = await connectBrowser();
  const server = await startServer();
  const owner = await ownerWithStore(server.url, server.mailDir, storeName);
  const options = { locale: 'pt-BR', timezoneId: 'America/Sao_Paulo' };
  const terminalA = await openTerminal(await browser.newContext(options), server.url, owner.email);
  await beforeB?.(terminalA, owner);
  const terminalB = await openTerminal(await browser.newContext(options), server.url, owner.email);
  return { browser, server, owner, terminalA, terminalB };
}

/** Closes the terminals and stops the server, leaving no data behind. */
export async function closeOwnServerStore(browser: Browser, server: RunningServer): Promise<void> {
  await browser.close();
  await server.stop();
  removeDataDir(server.dataDir);
}
