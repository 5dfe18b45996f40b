import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { showSale } from './order-support/store-fixture';
import { connectBrowser, freshPage, sharedServerUrl } from './support/session';
import { waitForConnection } from './support/pages';

const serverUrl = sharedServerUrl();
const DEMO_STATE_KEY = 'gastrovia-demo-state-v1';
const SAMPLE_ORDERS = ['#1044', '#1045', '#1046', '#1047', '#1048'];

/** The order ids the history lists, sorted. */
async function historyIds(page: Page): Promise<string[]> {
  await page.getByRole('button', { name: /Histórico/ }).click();
  const rows = page.locator('.history-row');
  await rows.first().waitFor();
  const texts = await rows.allTextContents();
  return texts.map((text) => /#\d+/u.exec(text)?.[0] ?? '').sort();
}

// A visitor without an account, on the real server's pages: the sample
// restaurant, an order of their own that survives a reload, and the sample
// back after the saved data was damaged.
describe('exploring without an account', () => {
  let browser: Browser;
  let context: BrowserContext;
  let page: Page;

  beforeAll(async () => {
    browser = await connectBrowser();
    ({ context, page } = await freshPage(browser));
  });
  afterAll(async () => {
    await context.close();
    await browser.close();
  });

  it('opens the sample restaurant from the sign-in page', async () => {
    await page.goto(`${serverUrl}/auth`);
    await page.getByRole('link', { name: 'Explorar sem conta, com dados de demonstração' }).click();
    await page.waitForURL(`${serverUrl}/`);
    await waitForConnection(page, 'available');
    expect(await historyIds(page)).toEqual(SAMPLE_ORDERS);
    await page.getByRole('button', { name: /Configurações/ }).click();
    await page.getByText('Gastrovia Burger', { exact: true }).waitFor();
    await page.getByRole('button', { name: /Pedidos & PDV/ }).click();
    await showSale(page);
    await expect(page.locator('.pos-product').count()).resolves.toBeGreaterThanOrEqual(11);
    await page.locator('.pos-product', { hasText: 'X-Burger Artesanal' }).waitFor();
  });

  it('sells an order numbered #1049 and finds it after a reload', async () => {
    await page.getByRole('button', { name: 'Balcão', exact: true }).click();
    await page.locator('.pos-product', { hasText: 'Combo da Casa' }).click();
    await page.getByRole('button', { name: 'Enviar para cozinha' }).click();
    await page.getByText('Pedido #1049 enviado para a cozinha.').waitFor();
    expect(await historyIds(page)).toEqual([...SAMPLE_ORDERS, '#1049']);

    await page.reload();
    await waitForConnection(page, 'available');
    expect(await historyIds(page)).toEqual([...SAMPLE_ORDERS, '#1049']);
  });

  it('fits a phone: the sample menu, stock and customers scroll in their card, not the page', async () => {
    const size = page.viewportSize() ?? { width: 1280, height: 800 };
    try {
      for (const tab of [/Cardápio/, /Estoque/, /Clientes/]) {
        await page.setViewportSize(size);
        await page.getByRole('button', { name: tab }).click();
        await page.setViewportSize({ width: 390, height: 844 });
        const pageWidth = await page.evaluate(() => document.documentElement.scrollWidth);
        expect(pageWidth, String(tab)).toBeLessThanOrEqual(390);
      }
    } finally {
      await page.setViewportSize(size);
    }
  });

  it('shows the sample again when the saved data is damaged', async () => {
    await page.evaluate((key) => localStorage.setItem(key, '{"orders": [{"id"'), DEMO_STATE_KEY);
    await page.reload();
    await waitForConnection(page, 'available');
    expect(await historyIds(page)).toEqual(SAMPLE_ORDERS);
    // The damaged text is gone; what is saved now is the sample on screen.
    const saved = await page.evaluate((key) => localStorage.getItem(key), DEMO_STATE_KEY);
    expect(JSON.parse(saved ?? 'null')).toMatchObject({
      unitSettings: { tradeName: 'Gastrovia Burger' },
    });
  });
});
