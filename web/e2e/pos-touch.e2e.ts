import { mkdirSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Locator, Page } from 'playwright-core';
import { waitForConnection } from './support/pages';
import { connectBrowser, sharedServerUrl } from './support/session';
import { clippedElements, smallControls, touchFindings } from './touch-support/page-checks';
import { placeOrder, sampleStore, type SampleStore } from './touch-support/sample-store';
import { SCREENS_DIR, signedInPage, sizeName, TOUCH_SIZES } from './touch-support/touch-session';

// The point of sale as a cashier's tablet or phone shows it, in English, in
// both themes: big enough for fingers, nothing cut off, nothing left in
// Portuguese, and an order sent from the first tap without scrolling.

const serverUrl = sharedServerUrl();
const CARDS = '.pos-grid, .pos-order, .pos-bar, .kds, .orders-views';

describe('point of sale on touch screens', () => {
  let browser: Browser;
  let owner: SampleStore;

  beforeAll(async () => {
    browser = await connectBrowser();
    owner = await sampleStore(serverUrl, 'Lanchonete Toque');
    // One delivery order in progress, so its row is checked on every screen too.
    await placeOrder(owner, 'delivery', 'Cliente Toque', [['Combo da Casa', 3]]);
    mkdirSync(SCREENS_DIR, { recursive: true });
  });
  afterAll(async () => {
    await browser.close();
  });

  async function pointOfSale(
    theme: 'light' | 'dark',
  ): Promise<{ context: BrowserContext; page: Page }> {
    const { context, page } = await signedInPage(browser, serverUrl, owner.email, theme);
    await page.locator('.side-nav [data-tab="orders"]').click();
    await page.locator('.pos-product', { hasText: 'Suco Natural' }).waitFor();
    return { context, page };
  }

  it.each(['light', 'dark'] as const)(
    'in the %s theme: 44 px controls, nothing clipped, English only, no serious axe finding',
    async (theme) => {
      const { context, page } = await pointOfSale(theme);
      const findings: string[] = [];
      for (const size of TOUCH_SIZES) {
        await page.setViewportSize(size);
        const at = sizeName(size);
        const sale = page.locator('.orders-views').getByRole('button', { name: 'Sell' });
        await sale.click();
        await page.locator('.pos-product', { hasText: 'Suco Natural' }).click();
        await page.locator('.pos-product', { hasText: 'X-Burger Artesanal' }).click();
        await page.screenshot({ path: `${SCREENS_DIR}/pos-${theme}-${at}.png` });
        // Narrow screens fold the order into the bar: open it to check it too.
        const bar = page.locator('.pos-bar-summary');
        if (await bar.isVisible()) {
          await bar.click();
          await page.screenshot({ path: `${SCREENS_DIR}/pos-open-${theme}-${at}.png` });
        }
        await page.locator('.pos-lines li').first().waitFor();
        findings.push(...(await touchFindings(page, at, { scope: '.shell', cards: CARDS })));
        await page.getByRole('button', { name: 'Clear order' }).click();
        if (await bar.isVisible()) await bar.click();

        await page
          .locator('.orders-views')
          .getByRole('button', { name: /Orders in progress/ })
          .click();
        await page.locator('.kds').waitFor();
        await page.screenshot({ path: `${SCREENS_DIR}/progress-${theme}-${at}.png` });
        for (const small of await smallControls(page, '.shell'))
          findings.push(`${at} small ${small}`);
        for (const out of await clippedElements(page, CARDS)) findings.push(`${at} clipped ${out}`);
      }
      expect(findings).toEqual([]);
      await context.close();
    },
    180_000,
  );

  it('keeps the tab in the address: a reload stays, Back and Forward move between tabs', async () => {
    const { context, page } = await pointOfSale('light');
    const heading = page.locator('.shell-header h1');
    const at = (search: string) => page.waitForURL(`${serverUrl}/${search}`);
    await at('?tab=pedidos');
    await page.locator('.side-nav [data-tab="menu"]').click();
    await at('?tab=cardapio');
    await page.locator('.side-nav [data-tab="orders"]').click();
    await page
      .locator('.orders-views')
      .getByRole('button', { name: /Orders in progress/ })
      .click();
    await at('?tab=pedidos&vista=andamento');

    await page.reload();
    await waitForConnection(page, 'connected');
    await page.locator('.kds').waitFor();
    await page.goBack();
    await at('?tab=pedidos');
    await page.locator('.pos-grid').waitFor();
    await page.goBack();
    await at('?tab=cardapio');
    await expect.poll(() => heading.textContent()).toMatch(/Menu/);
    await page.goBack();
    await page.goBack();
    await at('');
    await expect.poll(() => heading.textContent()).toMatch(/Overview/);
    await page.goForward();
    await at('?tab=pedidos');
    await page.locator('.pos-grid').waitFor();
    await context.close();
  });

  it('sends an order at 768x1024 from the first tap without scrolling', async () => {
    const { context, page } = await pointOfSale('light');
    await page.setViewportSize({ width: 768, height: 1024 });
    await page.locator('.orders-views').getByRole('button', { name: 'Sell' }).click();
    // Without scrolling: each target is inside the screen when it is tapped.
    const inView = async (target: Locator) => {
      const box = await target.boundingBox();
      return box !== null && box.y >= 0 && box.y + box.height <= 1024;
    };
    const product = page.locator('.pos-product').first();
    expect(await inView(product)).toBe(true);
    const started = Date.now();
    await product.click();
    const send = page.locator('.pos-bar').getByRole('button', { name: 'Send to kitchen' });
    expect(await inView(send)).toBe(true);
    await send.click();
    await page.locator('.shell-toast', { hasText: /sent/i }).waitFor();
    const elapsed = Date.now() - started;
    console.log(`first tap to order sent at 768x1024: ${elapsed} ms, 2 taps, no scrolling`);
    const { count } = await owner.client
      .from('restaurant_orders')
      .select('id', { count: 'exact', head: true })
      .eq('team_id', owner.teamId);
    expect(count).toBe(2);
    await context.close();
  });
});
