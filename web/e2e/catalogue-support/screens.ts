import type { Page } from 'playwright-core';

/** Opens a tab of the dashboard by its navigation label. */
export async function openTab(page: Page, label: RegExp): Promise<void> {
  await page.locator('.side-nav').getByRole('button', { name: label }).click();
}

export interface NewProduct {
  name: string;
  price: string;
  emoji?: string;
  category?: string;
  setor?: string;
  prepTime?: string;
}

/** The open record form dialog. */
export const recordForm = (page: Page) => page.locator('dialog.record-form-layer[open]');

/** Fills the open record form: field name → text. */
export async function fillRecord(page: Page, values: Record<string, string>): Promise<void> {
  const form = recordForm(page);
  for (const [name, value] of Object.entries(values)) {
    const field = form.locator(`[name="${name}"]`);
    if ((await field.evaluate((element) => element.tagName)) === 'SELECT')
      await field.selectOption(value);
    else await field.fill(value);
  }
}

/** Creates a product through "Cardápio" → "Novo produto", as a manager would. */
export async function createProductOnMenu(page: Page, product: NewProduct): Promise<void> {
  await openTab(page, /Cardápio/);
  await page.getByRole('button', { name: 'Novo produto' }).click();
  await fillRecord(page, {
    name: product.name,
    price: product.price,
    ...(product.emoji ? { emoji: product.emoji } : {}),
    ...(product.category ? { category: product.category } : {}),
    ...(product.setor ? { setor: product.setor } : {}),
    ...(product.prepTime ? { prepTime: product.prepTime } : {}),
  });
  await recordForm(page).getByRole('button', { name: 'Cadastrar produto' }).click();
  await recordForm(page).waitFor({ state: 'detached' });
  await page.locator('.menu-table tbody tr', { hasText: product.name }).waitFor();
}
