import { mkdirSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { activatedAccount } from './support/accounts';
import { connectBrowser, sharedMailDir, sharedServerUrl } from './support/session';
import { recordForm } from './catalogue-support/screens';
import { placeOrder, sampleStore, type SampleStore } from './touch-support/sample-store';
import {
  HANDHELD_SIZES,
  SCREENS_DIR,
  signedInPage,
  sizeName,
  TOUCH_SIZES,
  viewChecker,
} from './touch-support/touch-session';

// The manager's screens as a tablet or phone shows them, in English, in both
// themes: the menu, the stock, the customers and the settings, each with
// every dialog and form it opens. Big enough for fingers, nothing cut off,
// nothing left in Portuguese, no serious axe finding; each view is saved as
// a screenshot for a reviewer to look at.

const serverUrl = sharedServerUrl();
const CARDS =
  '.record-form, .confirm-dialog, .card, .metric-card, .panel-header, .customer-row, .settings-pages, .note';
const LONG_CUSTOMER = 'Maria Aparecida dos Santos Oliveira';

async function unwrap<T>(request: PromiseLike<{ data: T; error: unknown }>): Promise<T> {
  const { data, error } = await request;
  if (error) throw error;
  return data;
}

/** A person who asked to join the store with its invite code. */
async function joinRequest(owner: SampleStore, name: string): Promise<string> {
  const person = await activatedAccount(serverUrl, sharedMailDir(), name);
  await unwrap(
    person.client.functions.invoke('request-join-with-code', {
      body: { invite_code: owner.inviteCode },
    }),
  );
  return person.userId;
}

/**
 * On the sample menu: the points programme on, two customers (one with
 * points to redeem and a long name), a member who can receive the store and
 * a request still waiting for an answer.
 */
async function seedManagement(owner: SampleStore): Promise<void> {
  await unwrap(
    owner.client.from('restaurant_loyalty_settings').upsert({
      team_id: owner.teamId,
      ativo: true,
      pontos_por_real: 1,
      reais_por_ponto: 0.1,
      minimo_para_resgatar: 10,
    }),
  );
  const customers = await unwrap(
    owner.client
      .from('restaurant_customers')
      .insert([
        { team_id: owner.teamId, name: LONG_CUSTOMER, phone: '(11) 91234-5678' },
        { team_id: owner.teamId, name: 'João', phone: null },
      ])
      .select('id, name'),
  );
  const maria = (customers ?? []).find((customer) => customer.name === LONG_CUSTOMER);
  await placeOrder(owner, 'counter', LONG_CUSTOMER, [['Combo da Casa', 2]], null, maria?.id);

  const member = await joinRequest(owner, 'bia');
  const request = await unwrap(
    owner.client
      .from('team_join_requests')
      .select('id')
      .eq('user_id', member)
      .eq('status', 'pending')
      .single(),
  );
  await unwrap(
    owner.client.functions.invoke('approve-join-request', { body: { request_id: request?.id } }),
  );
  await joinRequest(owner, 'caio');
}

/**
 * Sizes where the screen's table needs sideways scrolling to reach its last
 * columns (the switches and the edit buttons); a phone shows its rows as
 * cards instead.
 */
async function tablesScrollingSideways(page: Page): Promise<string[]> {
  const found: string[] = [];
  for (const size of HANDHELD_SIZES) {
    await page.setViewportSize(size);
    const hidden = await page
      .locator('.table-scroll')
      .evaluate((scroll) => scroll.scrollWidth - scroll.clientWidth);
    if (hidden > 0) found.push(`${sizeName(size)} table ${hidden}px wider than its card`);
  }
  await page.setViewportSize(TOUCH_SIZES[0]);
  return found;
}

describe('the manager screens and their dialogs on touch screens', () => {
  let browser: Browser;
  let owner: SampleStore;

  beforeAll(async () => {
    browser = await connectBrowser();
    owner = await sampleStore(serverUrl, 'Lanchonete Toque da Gerência');
    await seedManagement(owner);
    mkdirSync(SCREENS_DIR, { recursive: true });
  }, 120_000);
  afterAll(async () => {
    await browser.close();
  });

  const tab = (page: Page, key: string) => page.locator(`.side-nav [data-tab="${key}"]`).click();
  const button = (page: Page, name: string | RegExp) =>
    page.getByRole('button', { name, exact: typeof name === 'string' });
  /** Cancels the open record form and waits until it is gone. */
  const cancel = async (page: Page) => {
    await recordForm(page).getByRole('button', { name: 'Cancel', exact: true }).click();
    await recordForm(page).waitFor({ state: 'detached' });
  };

  it.each(['light', 'dark'] as const)(
    'in the %s theme: 44 px controls, nothing clipped, English only, no serious axe finding',
    async (theme) => {
      const { context, page } = await signedInPage(browser, serverUrl, owner.email, theme);
      const findings: string[] = [];
      const check = viewChecker(page, theme, CARDS, findings);
      const form = recordForm(page);

      await tab(page, 'menu');
      await page.locator('.menu-table tbody tr').nth(10).waitFor();
      await check('menu');
      findings.push(...(await tablesScrollingSideways(page)).map((line) => `menu ${line}`));
      await button(page, 'New product').click();
      await form.waitFor();
      await check('menu-product-new');
      await cancel(page);
      await button(page, 'Edit X-Burger Artesanal').click();
      await form.waitFor();
      await check('menu-product-edit');
      await cancel(page);
      await button(page, /^Recipe of X-Burger Artesanal/).click();
      await form.locator('.sheet-figures').waitFor();
      await check('menu-recipe');
      await form.locator('footer').getByRole('button', { name: 'Close' }).click();
      await button(page, 'Remove X-Burger Artesanal').click();
      await form.waitFor();
      await check('menu-product-remove');
      await cancel(page);
      await button(page, 'Categories').click();
      await form.locator('.category-list li').first().waitFor();
      await check('menu-categories');
      await form.getByRole('button', { name: 'Rename' }).first().click();
      await form.locator('input[name="name"]').waitFor();
      await check('menu-category-rename');
      await form.getByRole('button', { name: 'Cancel', exact: true }).click();
      await button(page, 'Remove the category Bebidas').click();
      await form.getByRole('button', { name: 'Cancel', exact: true }).waitFor();
      await check('menu-category-remove');
      await form.getByRole('button', { name: 'Cancel', exact: true }).click();
      await form.locator('footer').getByRole('button', { name: 'Close' }).click();
      await form.waitFor({ state: 'detached' });

      await tab(page, 'inventory');
      await page.locator('.stock-table tbody tr').nth(6).waitFor();
      await check('inventory');
      findings.push(...(await tablesScrollingSideways(page)).map((line) => `inventory ${line}`));
      await button(page, 'Record arrival').click();
      await form.waitFor();
      await check('inventory-arrival');
      await cancel(page);
      await button(page, 'New ingredient').click();
      await form.waitFor();
      await check('inventory-item-new');
      await cancel(page);
      await button(page, 'Edit Muçarela').click();
      await form.waitFor();
      await check('inventory-item-edit');
      await cancel(page);
      await button(page, 'Remove Muçarela').click();
      await form.waitFor();
      await check('inventory-item-remove');
      await cancel(page);

      await tab(page, 'customers');
      await page.locator(`[data-customer="${LONG_CUSTOMER}"]`).waitFor();
      await check('customers');
      await button(page, `Redeem — ${LONG_CUSTOMER}`).click();
      await check('customers-redeem');
      await button(page, 'New customer').click();
      await form.waitFor();
      await check('customers-new');
      await cancel(page);
      await button(page, `Edit ${LONG_CUSTOMER}`).click();
      await form.waitFor();
      await check('customers-edit');
      await cancel(page);

      await tab(page, 'settings');
      await page.locator('[data-request]').waitFor();
      await check('settings-general');
      const goBack = page.locator('.confirm-dialog').getByRole('button', { name: 'Go back' });
      await button(page, /^Remove bia/).click();
      await goBack.waitFor();
      await check('settings-remove-member');
      await goBack.click();
      await button(page, 'Sign out of every device').click();
      await goBack.waitFor();
      await check('settings-sign-out-everywhere');
      await goBack.click();
      await goBack.waitFor({ state: 'detached' });
      await button(page, 'Edit store details').click();
      await form.waitFor();
      await check('settings-store-details');
      await cancel(page);
      const pages = page.locator('.settings-pages');
      await pages.getByRole('button', { name: 'Delivery' }).click();
      await page.locator('#areas-title').waitFor();
      await check('settings-delivery');
      // One of the three confirmations opens at a time.
      await pages.getByRole('button', { name: 'Advanced' }).click();
      await button(page, 'I want to transfer this store').click();
      await page.getByLabel('New store owner').selectOption({ index: 1 });
      await page.getByLabel('E-mail of the person receiving the store').waitFor();
      await check('settings-transfer');
      await button(page, 'I want to close this store').click();
      await page.getByLabel('Store name to confirm').waitFor();
      await check('settings-close-store');
      await button(page, 'I want to close my account').click();
      await page.getByLabel('Account e-mail to confirm').waitFor();
      await check('settings-close-account');

      console.log(findings.join('\n'));
      expect(findings).toEqual([]);
      await context.close();
    },
    600_000,
  );
});
