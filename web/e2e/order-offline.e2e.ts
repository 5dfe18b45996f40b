import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { ownerWithStore } from './support/accounts';
import { waitForConnection } from './support/pages';
import { startServer, removeDataDir, type RunningServer } from './support/server';
import { connectBrowser } from './support/session';
import { openTerminal, seedMenu, sellAtCounter, showPanel } from './order-support/store-fixture';

// One terminal and a server of this file's own, which it stops and starts
// again to take the network away.
describe('selling without the server', () => {
  let browser: Browser;
  let server: RunningServer;
  let owner: Awaited<ReturnType<typeof ownerWithStore>>;
  let terminal: Page;

  beforeAll(async () => {
    browser = await connectBrowser();
    server = await startServer();
    owner = await ownerWithStore(server.url, server.mailDir, 'Lanchonete Sem Rede');
    const context = await browser.newContext({ locale: 'pt-BR', timezoneId: 'America/Sao_Paulo' });
    terminal = await openTerminal(context, server.url, owner.email);
    await seedMenu(terminal, owner.client, owner.teamId);
    for (const sent of [1, 2]) {
      await sellAtCounter(terminal);
      await showPanel(terminal);
      await terminal.locator('.kds-header p', { hasText: `${sent} em aberto` }).waitFor();
    }
  }, 180_000);

  afterAll(async () => {
    await browser.close();
    await server.stop();
    removeDataDir(server.dataDir);
  });

  it('keeps selling, and every queued order arrives exactly once', async () => {
    // An order this terminal moves on while offline, which another terminal moves further meanwhile.
    const stale = terminal.locator('.kds-row').nth(1);
    const staleId = String(await stale.getAttribute('data-order'));
    const port = Number(new URL(server.url).port);
    await server.stop();

    await sellAtCounter(terminal, 2);
    await terminal.getByText(/ficou guardado neste terminal/).waitFor();
    await waitForConnection(terminal, 'sem-rede', 30_000);
    await sellAtCounter(terminal, 1);
    await terminal.getByText(/^2 pedidos aguardando envio · R\$\s25,50$/).waitFor();
    await showPanel(terminal);
    // The panel lists the oldest first, two to a page: the queued orders are on the second.
    await terminal.locator('.kds-header p', { hasText: '4 em aberto' }).waitFor();
    await terminal.getByRole('button', { name: 'Próximos pedidos' }).click();
    expect(await terminal.locator('.kds-row .badge', { hasText: 'Na fila' }).count()).toBe(2);
    await terminal.getByRole('button', { name: 'Pedidos anteriores' }).click();
    await terminal
      .locator(`.kds-row[data-order="${staleId}"]`)
      .getByRole('button', { name: 'Começar a preparar' })
      .click();
    await terminal.getByText('1 mudança de estado aguardando envio').waitFor();
    const queued = await terminal.evaluate(
      (teamId) =>
        JSON.parse(localStorage.getItem(`gastrovia-fila-${teamId}`) ?? '[]') as {
          clientId: string;
        }[],
      owner.teamId,
    );
    expect(queued).toHaveLength(2);

    // While the terminal is still cut off, the order it moved is taken further elsewhere.
    await terminal.context().setOffline(true);
    server = await startServer({ dataDir: server.dataDir, port });
    const numberOf = Number(staleId.replace('#', ''));
    const moved = await owner.client
      .from('restaurant_orders')
      .update({ status: 'ready' })
      .eq('team_id', owner.teamId)
      .eq('order_number', numberOf)
      .select('id');
    expect(moved.error).toBeNull();

    await terminal.context().setOffline(false);
    await waitForConnection(terminal, 'connected', 45_000);
    await terminal
      .getByText(/aguardando envio/)
      .first()
      .waitFor({ state: 'detached', timeout: 45_000 });

    const rows = await owner.client
      .from('restaurant_orders')
      .select('client_order_id,status,order_number')
      .eq('team_id', owner.teamId)
      .in(
        'client_order_id',
        queued.map((entry) => entry.clientId),
      );
    expect(rows.data?.map((row) => row.client_order_id).sort()).toEqual(
      queued.map((entry) => entry.clientId).sort(),
    );
    const staleRow = await owner.client
      .from('restaurant_orders')
      .select('status')
      .eq('team_id', owner.teamId)
      .eq('order_number', numberOf)
      .single();
    expect(staleRow.data?.status).toBe('ready');

    const log = await terminal.evaluate(() => localStorage.getItem('gastrovia-diario') ?? '');
    for (const event of [
      'ORDER_QUEUED',
      'QUEUE_FLUSH_STARTED',
      'QUEUE_ORDER_SENT',
      'STATUS_DROPPED',
    ]) {
      expect(log).toContain(event);
    }
    expect(log).toContain('outro aparelho já levou o pedido adiante');
  }, 180_000);
});
