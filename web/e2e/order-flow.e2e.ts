import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import {
  closeOwnServerStore,
  ownServerStore,
  type OwnServerStore,
} from './order-support/own-server-store';
import {
  panelCount,
  percentile,
  seedMenu,
  sellAtCounter,
  showPanel,
} from './order-support/store-fixture';

const PROPAGATION_ORDERS = 20;

// Two terminals of one store, signed in to a server of this file's own.
describe('the road of one order across two terminals', () => {
  let store: OwnServerStore;
  let owner: OwnServerStore['owner'];
  let terminalA: Page;
  let terminalB: Page;

  beforeAll(async () => {
    store = await ownServerStore('Lanchonete Dois Caixas', (terminal, seller) =>
      seedMenu(terminal, seller.client, seller.teamId),
    );
    ({ owner, terminalA, terminalB } = store);
  }, 180_000);

  afterAll(() => closeOwnServerStore(store.browser, store.server));

  it("an order sent on A shows in B's in-progress panel (propagation over 20 orders)", async () => {
    const times: number[] = [];
    await showPanel(terminalB);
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
    // Orders that reached the backend at once never pass through the queue's flush.
    const log = await terminalA.evaluate(() => localStorage.getItem('gastrovia-diario') ?? '');
    expect(log).not.toContain('QUEUE_FLUSH_STARTED');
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
});
