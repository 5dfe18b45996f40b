import { mkdirSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { waitForConnection } from './support/pages';
import { connectBrowser, sharedServerUrl } from './support/session';
import { clippedElements, touchFindings } from './touch-support/page-checks';
import {
  placeOrder,
  sampleStore,
  setChannelStatus,
  type SampleStore,
} from './touch-support/sample-store';
import { SCREENS_DIR, signedInPage, sizeName, TOUCH_SIZES } from './touch-support/touch-session';

// Kitchen mode on the screens a kitchen uses, in English and both themes: a
// wall of tickets that fills the screen, every line whole, big buttons, the
// last advance that can be taken back before it reaches the store, a cancel
// that asks first, and a ready delivery sent out with its courier.

const serverUrl = sharedServerUrl();
const KITCHEN_ADDRESS = `${serverUrl}/?tab=pedidos&vista=cozinha`;
const WALL = '.kitchen-wall, .kitchen-wall-header, .kitchen-pass, .ticket';
const TO_PREPARE = '.kitchen-to-prepare .ticket';
const COURIER = 'Carlos Eduardo';
// Seven orders, some with several lines: more than the two a page the
// in-progress panel used to show, fewer than a 1920×1080 wall holds.
const ORDERS = [
  ['X-Burger Artesanal', 'Suco Natural'],
  ['Pizza Calabresa', 'Pizza Marguerita', 'Refrigerante Lata', 'Brownie com Sorvete'],
  ['Combo da Casa'],
  ['Porção de Fritas', 'Isca de Frango'],
  ['Milk-shake'],
  ['X-Salada Especial', 'Porção de Fritas', 'Suco Natural'],
  ['Refrigerante Lata'],
];

/** The order as the store holds it, by the number the screens show ("#12"). */
async function storedOrder(owner: SampleStore, id: string) {
  const { data, error } = await owner.client
    .from('restaurant_orders')
    .select('status, courier_id')
    .eq('team_id', owner.teamId)
    .eq('order_number', Number(id.replace('#', '')));
  if (error) throw error;
  return data[0];
}

/**
 * A courier and a delivery order ready to go out, the newest order of the
 * store; returns the courier's id.
 */
async function readyDelivery(owner: SampleStore): Promise<string> {
  const courier = await owner.client
    .from('restaurant_couriers')
    .insert({ team_id: owner.teamId, nome: COURIER, ativo: true })
    .select('id')
    .single();
  if (courier.error) throw courier.error;
  await placeOrder(owner, 'delivery', 'Cliente Entrega', [['Combo da Casa', 2]]);
  await setChannelStatus(owner, 'delivery', 'ready');
  return courier.data.id as string;
}

/** Lines of a ticket whose text does not fit its box: a clipped or "…" line. */
async function cutLines(page: Page): Promise<string[]> {
  return page.evaluate(() =>
    [...document.querySelectorAll<HTMLElement>('.ticket-lines li')]
      .filter((line) => line.scrollWidth > line.clientWidth + 1)
      .map((line) => line.textContent ?? ''),
  );
}

describe('kitchen mode', () => {
  let browser: Browser;
  let owner: SampleStore;
  let courierId: string;

  beforeAll(async () => {
    browser = await connectBrowser();
    owner = await sampleStore(serverUrl, 'Cozinha Parede');
    for (const names of ORDERS) {
      const items = names.map((name, index) => [name, index + 1] as const);
      await placeOrder(owner, 'counter', 'Cliente Cozinha', items);
    }
    courierId = await readyDelivery(owner);
    mkdirSync(SCREENS_DIR, { recursive: true });
  });
  afterAll(async () => {
    await browser.close();
  });

  it.each(['light', 'dark'] as const)(
    'in the %s theme: every ticket whole on every screen, the 1920x1080 wall in columns',
    async (theme) => {
      const { context, page } = await signedInPage(browser, serverUrl, owner.email, theme);
      // The wall has its own address: a kitchen screen opens straight onto it.
      await page.goto(KITCHEN_ADDRESS);
      await waitForConnection(page, 'connected');
      await expect.poll(() => page.locator(TO_PREPARE).count()).toBe(ORDERS.length);
      // The ready delivery waits at the pass with its courier choice.
      await page.locator('.kitchen-pass').getByRole('combobox', { name: 'Who delivers' }).waitFor();
      expect(await page.locator('.side-nav').count()).toBe(0);
      const findings: string[] = [];
      for (const size of TOUCH_SIZES) {
        await page.setViewportSize(size);
        const at = sizeName(size);
        await page.screenshot({ path: `${SCREENS_DIR}/kitchen-${theme}-${at}.png` });
        await page.locator('.kitchen-pass').scrollIntoViewIfNeeded();
        await page.screenshot({ path: `${SCREENS_DIR}/kitchen-pass-${theme}-${at}.png` });
        findings.push(...(await touchFindings(page, at, { scope: '.shell', cards: WALL })));
        for (const line of await cutLines(page)) findings.push(`${at} cut line "${line}"`);
      }
      expect(findings).toEqual([]);

      // On the kitchen's own screen every ticket is in view at once, side by side,
      // the ready ones on a rail beside the tickets to prepare.
      await page.setViewportSize({ width: 1920, height: 1080 });
      const boxes = await page
        .locator('.ticket')
        .evaluateAll((tickets) =>
          tickets.map((ticket) => ticket.getBoundingClientRect().toJSON() as DOMRect),
        );
      expect(new Set(boxes.map((box) => Math.round(box.left))).size).toBeGreaterThanOrEqual(4);
      expect(boxes.every((box) => box.bottom <= 1080)).toBe(true);

      // The in-progress panel uses the same screen for more than two orders a page.
      await page.getByRole('button', { name: 'Leave kitchen mode' }).click();
      await page.waitForURL(`${serverUrl}/?tab=pedidos&vista=andamento`);
      await expect.poll(() => page.locator('.kds-row').count()).toBe(6);
      await page.locator('.kds-pages', { hasText: '1–6 of 8' }).waitFor();
      await page.screenshot({ path: `${SCREENS_DIR}/progress-wide-${theme}-1920x1080.png` });
      for (const out of await clippedElements(page, '.kds')) findings.push(`panel clipped ${out}`);
      expect(findings).toEqual([]);
      await context.close();
    },
    180_000,
  );

  async function kitchenPage() {
    const opened = await signedInPage(browser, serverUrl, owner.email, 'light');
    await opened.page.goto(KITCHEN_ADDRESS);
    await waitForConnection(opened.page, 'connected');
    return opened;
  }
  const statusOf = async (id: string) => (await storedOrder(owner, id))?.status;

  it('takes the last advance back with "Desfazer", and sends a kept one after ten seconds', async () => {
    const { context, page } = await kitchenPage();
    const first = page.locator(TO_PREPARE).first();
    const id = (await first.getAttribute('data-order')) ?? '';
    const ticket = page.locator(`.ticket[data-order="${id}"]`);

    await ticket.getByRole('button', { name: /Start preparing/ }).click();
    await page.locator('.kitchen-undo', { hasText: `Order ${id}: Preparing` }).waitFor();
    await page.locator('.kitchen-undo').getByRole('button', { name: 'Undo' }).click();
    await ticket.getByRole('button', { name: /Start preparing/ }).waitFor();

    await ticket.getByRole('button', { name: /Start preparing/ }).click();
    expect(await statusOf(id)).toBe('new');
    await page.locator('.kitchen-undo').waitFor({ state: 'detached', timeout: 15_000 });
    await expect.poll(() => statusOf(id)).toBe('preparing');
    await ticket.getByRole('button', { name: /Mark ready/ }).waitFor();
    await context.close();
  }, 60_000);

  it('cancels an order only once the question is answered yes, and for good', async () => {
    const { context, page } = await kitchenPage();
    const id = (await page.locator(TO_PREPARE).last().getAttribute('data-order')) ?? '';
    const cancel = page
      .locator(`.ticket[data-order="${id}"]`)
      .getByRole('button', { name: `Cancel order ${id}` });
    const question = page.getByRole('dialog');
    await cancel.click();
    await question.getByText(`Cancel order ${id}? The kitchen stops preparing it.`).waitFor();
    await question.screenshot({ path: `${SCREENS_DIR}/kitchen-cancel-question-light.png` });
    const scope = { scope: '.confirm-dialog', cards: '.confirm-dialog' };
    expect(await touchFindings(page, 'cancel question', scope)).toEqual([]);
    await question.getByRole('button', { name: 'Go back' }).click();
    await question.waitFor({ state: 'detached' });
    expect(await statusOf(id)).toBe('new');
    expect(await cancel.isVisible()).toBe(true);

    await cancel.click();
    await question.getByRole('button', { name: `Cancel order ${id}` }).click();
    await page.locator('.shell-toast', { hasText: `Order ${id} cancelled.` }).waitFor();
    await page.locator(`.ticket[data-order="${id}"]`).waitFor({ state: 'detached' });
    expect(await statusOf(id)).toBe('cancelled');
    await context.close();
  }, 60_000);

  it('sends a ready delivery out with the courier chosen on the wall', async () => {
    const { context, page } = await kitchenPage();
    const ticket = page.locator('.kitchen-pass .ticket').filter({ hasText: 'Cliente Entrega' });
    const id = (await ticket.getAttribute('data-order')) ?? '';
    await ticket.getByRole('combobox', { name: 'Who delivers' }).selectOption({ label: COURIER });
    await ticket.getByRole('button', { name: /Out for delivery/ }).click();
    await ticket.filter({ hasText: `with ${COURIER}` }).waitFor();
    await ticket.screenshot({ path: `${SCREENS_DIR}/kitchen-pass-out-light.png` });
    // Leaving the wall sends the held advance at once.
    await page.getByRole('button', { name: 'Leave kitchen mode' }).click();
    await expect
      .poll(() => storedOrder(owner, id))
      .toEqual({ status: 'out_for_delivery', courier_id: courierId });

    // The panel names the courier too, on whichever page the order is.
    const row = page.locator(`.kds-row[data-order="${id}"]`);
    const next = page.getByRole('button', { name: 'Next orders' });
    while ((await row.count()) === 0) await next.click();
    await row.filter({ hasText: `with ${COURIER}` }).waitFor();
    await context.close();
  }, 60_000);
});
