import type { SupabaseClient } from '@supabase/supabase-js';
import type { BrowserContext, Page } from 'playwright-core';
import { PASSWORD } from '../support/accounts';
import { signInThroughPage, waitForConnection } from '../support/pages';

export interface Menu {
  pastel: string;
  suco: string;
}

/** Two products put straight into the store (the catalogue screen is not part of these tests). */
export async function seedMenu(owner: SupabaseClient, teamId: string): Promise<Menu> {
  const { data, error } = await owner
    .from('restaurant_products')
    .insert([
      { team_id: teamId, name: 'Pastel', price: 8.5, emoji: '🥟', prep_time: 10 },
      { team_id: teamId, name: 'Suco', price: 6, emoji: '🧃', prep_time: 3 },
    ])
    .select('id,name');
  if (error) throw error;
  const id = (name: string) => String(data.find((row) => row.name === name)?.id);
  return { pastel: id('Pastel'), suco: id('Suco') };
}

/**
 * A terminal: the dashboard signed in and showing "Pedidos & PDV". The pages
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
  await page.getByRole('heading', { name: 'Pedidos em andamento' }).waitFor();
  return page;
}

/** Builds a counter order of `count` pastéis and sends it. */
export async function sellAtCounter(page: Page, count = 1): Promise<void> {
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
