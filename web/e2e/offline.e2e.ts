import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { connectBrowser, freshPage } from './support/session';
import { startServer, removeDataDir, type RunningServer } from './support/server';
import { ownerWithStore, PASSWORD } from './support/accounts';
import { signInThroughPage, waitForConnection } from './support/pages';
import { servePagesLikeTheHost } from './support/embedded-pages';

// This file stops and restarts its own server, so it never disturbs the shared one.
describe('losing and regaining the server', () => {
  let browser: Browser;
  let server: RunningServer;
  beforeAll(async () => {
    browser = await connectBrowser();
    server = await startServer();
  });
  afterAll(async () => {
    await browser.close();
    await server.stop();
    removeDataDir(server.dataDir);
  });

  it('shows the no-network banner, restores the snapshot after a reload and reconnects within 30 s', async () => {
    const owner = await ownerWithStore(server.url, server.mailDir, 'Quiosque Offline');
    const { context, page } = await freshPage(browser);
    await servePagesLikeTheHost(context, server.url);
    await signInThroughPage(page, server.url, owner.email, PASSWORD);
    await page.waitForURL(`${server.url}/`);
    await waitForConnection(page, 'connected');

    const port = Number(new URL(server.url).port);
    await server.stop();
    await waitForConnection(page, 'sem-rede', 30_000);
    await page.getByText('Sem conexão com o servidor').first().waitFor();

    await page.reload();
    await waitForConnection(page, 'sem-rede');
    await expect(page.locator('.identity small').textContent()).resolves.toBe(
      'Sem rede · salvo aqui',
    );
    const log = await page.evaluate(() => localStorage.getItem('gastrovia-diario') ?? '');
    expect(log).toContain('OFFLINE_RESTORED');

    server = await startServer({ dataDir: server.dataDir, port });
    const back = Date.now();
    await waitForConnection(page, 'connected', 35_000);
    expect(Date.now() - back).toBeLessThan(32_000);
    await context.close();
  });
});
