import { mkdirSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { waitForConnection } from './support/pages';
import { connectBrowser, sharedServerUrl } from './support/session';
import { clippedElements, touchFindings } from './touch-support/page-checks';
import { placeOrder, sampleStore, type SampleStore } from './touch-support/sample-store';
import { SCREENS_DIR, signedInPage, sizeName, TOUCH_SIZES } from './touch-support/touch-session';

// Kitchen mode on the screens a kitchen uses, in English and both themes: a
// wall of tickets that fills the screen, every line whole, big buttons, and
// the last advance that can be taken back before it reaches the store.

const serverUrl = sharedServerUrl();
const KITCHEN_ADDRESS = `${serverUrl}/?tab=pedidos&vista=cozinha`;
const WALL = '.kitchen-wall, .kitchen-wall-header, .ticket';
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

  beforeAll(async () => {
    browser = await connectBrowser();
    owner = await sampleStore(serverUrl, 'Cozinha Parede');
    for (const names of ORDERS) {
      const items = names.map((name, index) => [name, index + 1] as const);
      await placeOrder(owner, 'counter', 'Cliente Cozinha', items);
    }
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
      await expect.poll(() => page.locator('.ticket').count()).toBe(ORDERS.length);
      expect(await page.locator('.side-nav').count()).toBe(0);
      const findings: string[] = [];
      for (const size of TOUCH_SIZES) {
        await page.setViewportSize(size);
        const at = sizeName(size);
        await page.screenshot({ path: `${SCREENS_DIR}/kitchen-${theme}-${at}.png` });
        findings.push(...(await touchFindings(page, at, { scope: '.shell', cards: WALL })));
        for (const line of await cutLines(page)) findings.push(`${at} cut line "${line}"`);
      }
      expect(findings).toEqual([]);

      // On the kitchen's own screen every ticket is in view at once, side by side.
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
      await page.locator('.kds-pages', { hasText: '1–6' }).waitFor();
      await page.screenshot({ path: `${SCREENS_DIR}/progress-wide-${theme}-1920x1080.png` });
      for (const out of await clippedElements(page, '.kds')) findings.push(`panel clipped ${out}`);
      expect(findings).toEqual([]);
      await context.close();
    },
    180_000,
  );

  it('takes the last advance back with "Desfazer", and sends a kept one after ten seconds', async () => {
    const { context, page } = await signedInPage(browser, serverUrl, owner.email, 'light');
    await page.goto(KITCHEN_ADDRESS);
    await waitForConnection(page, 'connected');
    const statusOf = async (number: string) => {
      const { data } = await owner.client
        .from('restaurant_orders')
        .select('status')
        .eq('team_id', owner.teamId)
        .eq('order_number', Number(number.replace('#', '')));
      return data?.[0]?.status;
    };
    const first = page.locator('.ticket').first();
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
});
