import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { ownerWithStore } from './support/accounts';
import { waitForConnection } from './support/pages';
import { startServer, removeDataDir, type RunningServer } from './support/server';
import { backendOffers, connectBrowser } from './support/session';
import {
  openTerminal,
  panelCount,
  percentile,
  seedMenu,
  sellAtCounter,
} from './order-support/store-fixture';

const PROPAGATION_ORDERS = 20;

// Two terminals of one store against a server of this file's own, which it
// stops and starts again to take the network away from them.
describe.skipIf(!backendOffers('auth', 'rest', 'realtime'))(
  'the road of one order across two terminals',
  () => {
    let browser: Browser;
    let server: RunningServer;
    let owner: Awaited<ReturnType<typeof ownerWithStore>>;
    let terminalA: Page;
    let terminalB: Page;

    beforeAll(async () => {
      browser = await connectBrowser();
      server = await startServer();
      owner = await ownerWithStore(server.url, server.mailDir, 'Lanchonete Dois Caixas');
      await seedMenu(owner.client, owner.teamId);
      const options = { locale: 'pt-BR', timezoneId: 'America/Sao_Paulo' };
      terminalA = await openTerminal(await browser.newContext(options), server.url, owner.email);
      terminalB = await openTerminal(await browser.newContext(options), server.url, owner.email);
    }, 180_000);

    afterAll(async () => {
      await browser.close();
      await server.stop();
      removeDataDir(server.dataDir);
    });

    it("an order sent on A shows in B's in-progress panel (propagation over 20 orders)", async () => {
      const times: number[] = [];
      for (let sent = 1; sent <= PROPAGATION_ORDERS; sent++) {
        const started = Date.now();
        await sellAtCounter(terminalA);
        await panelCount(terminalB)
          .filter({ hasText: new RegExp(`^${sent} em aberto`) })
          .waitFor({ timeout: 15_000 });
        times.push(Date.now() - started);
      }
      console.log(
        `order propagation A→B over ${times.length} orders: p50 ${percentile(times, 0.5)} ms, p95 ${percentile(times, 0.95)} ms`,
      );
      const { count } = await owner.client
        .from('restaurant_orders')
        .select('id', { count: 'exact', head: true })
        .eq('team_id', owner.teamId);
      expect(count).toBe(PROPAGATION_ORDERS);
    }, 240_000);

    it('B moves the oldest order to "Pronto" and A\'s notices announce it', async () => {
      const oldest = terminalB.locator('.kds-row').first();
      const id = await oldest.getAttribute('data-order');
      await oldest.getByRole('button', { name: 'Começar a preparar' }).click();
      await oldest.getByRole('button', { name: 'Marcar pronto' }).click();
      await oldest.getByText('Pronto', { exact: true }).waitFor();
      await terminalA.locator('.bell-badge').waitFor({ timeout: 10_000 });
      await terminalA.locator('.bell-button').click();
      const panel = terminalA.locator('.bell-panel');
      await panel.getByText('1 pedido pronto para entregar').waitFor({ timeout: 10_000 });
      expect(await panel.textContent()).toContain(String(id));
    });

    it('without the server A keeps selling, and every queued order arrives exactly once', async () => {
      // An order A will move on while offline, which B (through the backend) moves further meanwhile.
      const stale = terminalA.locator('.kds-row').nth(1);
      const staleId = String(await stale.getAttribute('data-order'));
      const port = Number(new URL(server.url).port);
      await server.stop();

      await sellAtCounter(terminalA, 2);
      await terminalA.getByText(/ficou guardado neste terminal/).waitFor();
      await waitForConnection(terminalA, 'sem-rede', 30_000);
      await sellAtCounter(terminalA, 1);
      await terminalA.getByText(/^2 pedidos aguardando envio · R\$\s25,50$/).waitFor();
      expect(
        await terminalA.locator('.kds-row .badge', { hasText: 'Na fila' }).count(),
      ).toBeGreaterThan(0);
      await terminalA
        .locator(`.kds-row[data-order="${staleId}"]`)
        .getByRole('button', { name: 'Começar a preparar' })
        .click();
      await terminalA.getByText('1 mudança de estado aguardando envio').waitFor();
      const queued = await terminalA.evaluate(
        (teamId) =>
          JSON.parse(localStorage.getItem(`gastrovia-fila-${teamId}`) ?? '[]') as {
            clientId: string;
          }[],
        owner.teamId,
      );
      expect(queued).toHaveLength(2);

      // While A is still cut off, the order it moved is taken further elsewhere.
      await terminalA.context().setOffline(true);
      server = await startServer({ dataDir: server.dataDir, port });
      const numberOf = Number(staleId.replace('#', ''));
      const moved = await owner.client
        .from('restaurant_orders')
        .update({ status: 'ready' })
        .eq('team_id', owner.teamId)
        .eq('order_number', numberOf)
        .select('id');
      expect(moved.error).toBeNull();

      await terminalA.context().setOffline(false);
      await waitForConnection(terminalA, 'connected', 45_000);
      await terminalA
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

      const log = await terminalA.evaluate(() => localStorage.getItem('gastrovia-diario') ?? '');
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
  },
);
