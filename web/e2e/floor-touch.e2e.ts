import { mkdirSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { connectBrowser, sharedServerUrl } from './support/session';
import {
  placeOrder,
  sampleStore,
  setChannelStatus,
  type SampleStore,
} from './touch-support/sample-store';
import { SCREENS_DIR, signedInPage, viewChecker } from './touch-support/touch-session';

// The service floor and the reports as a cashier's tablet or phone shows
// them, in English, in both themes: the room, the bill, the drawer open and
// just closed, the delivery cards, the marketplace dialog and the reports.
// Each view is saved as a screenshot for a reviewer to look at.

const serverUrl = sharedServerUrl();
const CARDS =
  '.floor-card, .floor-dialog, .table-card, .metric-card, .numbers-panel, .settings-cards > *';

async function rpc(
  owner: SampleStore,
  name: string,
  args: Record<string, unknown>,
): Promise<unknown> {
  const { data, error } = await owner.client.rpc(name, args);
  if (error) throw error;
  return data;
}

async function insert(owner: SampleStore, table: string, rows: Record<string, unknown>[]) {
  const { error } = await owner.client
    .from(table)
    .insert(rows.map((row) => ({ team_id: owner.teamId, ...row })));
  if (error) throw error;
}

/** On the sample menu: twelve tables with a tab on table 3, delivery cards and a drawer closed yesterday. */
async function seedFloor(owner: SampleStore): Promise<void> {
  await rpc(owner, 'definir_mesas', { p_team_id: owner.teamId, p_quantidade: 12 });
  await placeOrder(
    owner,
    'table',
    null,
    [
      ['X-Burger Artesanal', 2],
      ['Refrigerante Lata', 3],
    ],
    3,
  );
  await placeOrder(owner, 'table', null, [['Pizza Calabresa', 1]], 8);
  await placeOrder(owner, 'counter', null, [['Combo da Casa', 2]]);
  // A cancelled order and a marketplace order fill the reports' lists.
  await setChannelStatus(owner, 'counter', 'cancelled');
  await rpc(owner, 'registrar_pedido_externo', {
    p_team_id: owner.teamId,
    p_origem: 'ifood',
    p_origem_pedido_id: 'IF-2002',
    p_items: [{ name: 'X-Salada Especial', quantity: 2, unit_price: 31.9 }],
    p_channel: 'delivery',
    p_customer_name: 'Cliente iFood',
  });
  await insert(owner, 'restaurant_delivery_areas', [
    { bairro: 'Centro', taxa: 5, minutos: 25, ativo: true },
    { bairro: 'Jardim das Palmeiras do Norte', taxa: 12.5, minutos: 50, ativo: true },
    { bairro: 'Vila Nova', taxa: 8, minutos: 0, ativo: false },
  ]);
  await insert(owner, 'restaurant_couriers', [
    { nome: 'Carlos Eduardo Ferreira', telefone: '(11) 98765-4321', ativo: true },
    { nome: 'Ana', telefone: null, ativo: false },
  ]);
  await openDrawer(owner);
  const open = await owner.client
    .from('restaurant_cash_sessions')
    .select('id')
    .eq('team_id', owner.teamId)
    .is('fechada_em', null)
    .single();
  if (open.error) throw open.error;
  await rpc(owner, 'fechar_caixa', {
    p_session_id: open.data.id,
    p_valor_contado: 190,
    p_observacao: null,
    p_chave: 'floor-touch-closing',
  });
}

const openDrawer = (owner: SampleStore) =>
  rpc(owner, 'abrir_caixa', { p_team_id: owner.teamId, p_valor_inicial: 200 });

describe('the service floor on touch screens', () => {
  let browser: Browser;
  let owner: SampleStore;

  beforeAll(async () => {
    browser = await connectBrowser();
    owner = await sampleStore(serverUrl, 'Restaurante Toque do Salão');
    await seedFloor(owner);
    mkdirSync(SCREENS_DIR, { recursive: true });
  }, 120_000);
  afterAll(async () => {
    await browser.close();
  });

  const tab = (page: Page, key: string) => page.locator(`.side-nav [data-tab="${key}"]`).click();

  it.each(['light', 'dark'] as const)(
    'in the %s theme: 44 px controls, nothing clipped, English only, no serious axe finding',
    async (theme) => {
      await openDrawer(owner);
      const { context, page } = await signedInPage(browser, serverUrl, owner.email, theme);
      // The avatar shows the person's initials ("dono Teste"), not the product's.
      expect(await page.locator('.identity .avatar').innerText()).toBe('DT');
      const findings: string[] = [];

      const check = viewChecker(page, theme, CARDS, findings);

      await tab(page, 'tables');
      await page.locator('.table-card').nth(11).waitFor();
      await check('tables');
      await page
        .locator('.table-card', { hasText: '03' })
        .first()
        .getByRole('button', { name: 'Close bill' })
        .click();
      const bill = page.getByRole('dialog');
      await bill.locator('.bill-figures').waitFor();
      await check('bill');
      await bill.getByRole('button', { name: 'Close' }).first().click();

      await tab(page, 'cash');
      await page.getByRole('heading', { name: 'Register open', exact: true }).waitFor();
      await page.locator('.floor-table').waitFor();
      await check('cash-open');
      await page.getByLabel('Counted in the drawer').fill('180');
      await page.getByRole('button', { name: 'Close register' }).click();
      await page.locator('.cash-closed').waitFor();
      await check('cash-closed');

      await tab(page, 'settings');
      await page.locator('.settings-pages').getByRole('button', { name: 'Delivery' }).click();
      await page.locator('#areas-title').waitFor();
      await check('delivery');

      await tab(page, 'orders');
      await page
        .locator('.orders-views')
        .getByRole('button', { name: /Orders in progress/ })
        .click();
      await page.getByRole('button', { name: /Marketplace order/ }).click();
      const market = page.getByRole('dialog');
      await market.getByLabel('Items').fill('2x Pizza Calabresa 37,90\n1x Suco Natural 9,50');
      await market.getByLabel('Total paid').fill('80');
      await check('marketplace');
      await market.getByRole('button', { name: 'Cancel' }).click();

      await tab(page, 'reports');
      await page.locator('.metric-card').first().waitFor();
      await check('reports');
      await page.locator('.period-kinds').getByRole('button', { name: 'Custom' }).click();
      await page.getByLabel('Start date').waitFor();
      await check('reports-custom');

      console.log(findings.join('\n'));
      expect(findings).toEqual([]);
      await context.close();
    },
    300_000,
  );
});
