import type { SupabaseClient } from '@supabase/supabase-js';
import type { BrowserContext, Page } from 'playwright-core';
import { createProductOnMenu, openTab } from '../catalogue-support/screens';
import { PASSWORD } from '../support/accounts';
import { signInThroughPage, waitForConnection } from '../support/pages';

export interface Menu {
  pastel: string;
  suco: string;
}

/**
 * The two products of these tests, made on a signed-in terminal through the
 * menu screen as the store's manager would; the terminal is back on "Pedidos
 * & PDV" afterwards. The ids are read back for tests that call the backend.
 */
export async function seedMenu(
  terminal: Page,
  owner: SupabaseClient,
  teamId: string,
): Promise<Menu> {
  await createProductOnMenu(terminal, {
    name: 'Pastel',
    price: '8,50',
    emoji: '🥟',
    prepTime: '10',
  });
  await createProductOnMenu(terminal, { name: 'Suco', price: '6', emoji: '🧃', prepTime: '3' });
  await openTab(terminal, /Pedidos & PDV/);
  const { data, error } = await owner
    .from('restaurant_products')
    .select('id,name')
    .eq('team_id', teamId);
  if (error) throw error;
  const id = (name: string) => String(data.find((row) => row.name === name)?.id);
  return { pastel: id('Pastel'), suco: id('Suco') };
}

/**
 * A terminal: the dashboard signed in and selling on "Pedidos & PDV". The pages
 * come from the server itself: Chromium refuses a loopback WebSocket to pages
 * a test serves from disk, and the change feed is what these tests follow.
 */
export async function openTerminal(
  context: BrowserContext,
  serverUrl: string,
  email: string,
): Promise<Page> {
  const page = await context.newPage();
  await signInThroughPage(page, serverUrl, email, PASSWORD);
  await page.waitForURL(`${serverUrl}/`);
  await waitForConnection(page, 'connected');
  await page.getByRole('button', { name: /Pedidos & PDV/ }).click();
  await page.locator('.pos-grid').waitFor();
  return page;
}

/** Shows the orders in progress, the other half of the orders tab. */
export async function showPanel(page: Page): Promise<void> {
  await page
    .locator('.orders-views')
    .getByRole('button', { name: /Pedidos em andamento/ })
    .click();
  await page.getByRole('heading', { name: 'Pedidos em andamento' }).waitFor();
}

/** Shows the products and the current order. */
export async function showSale(page: Page): Promise<void> {
  await page.locator('.orders-views').getByRole('button', { name: 'Vender' }).click();
  await page.locator('.pos-grid').waitFor();
}

/** Builds a counter order of `count` pastéis and sends it. */
export async function sellAtCounter(page: Page, count = 1): Promise<void> {
  await showSale(page);
  await page.getByRole('button', { name: 'Balcão', exact: true }).click();
  for (let i = 0; i < count; i++) await page.locator('.pos-product', { hasText: 'Pastel' }).click();
  await page.getByRole('button', { name: 'Enviar para cozinha' }).click();
}

/** The in-progress count of a terminal's panel, read from its subtitle. */
export function panelCount(page: Page) {
  return page.locator('.kds-header p').first();
}

export function percentile(values: number[], fraction: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(fraction * sorted.length) - 1)] ?? NaN;
}
