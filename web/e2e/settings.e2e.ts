import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { connectBrowser, freshPage, sharedMailDir, sharedServerUrl } from './support/session';
import { activatedAccount, ownerWithStore, PASSWORD } from './support/accounts';
import { signInThroughPage, waitForConnection } from './support/pages';

const serverUrl = sharedServerUrl();

async function openSettings(page: Page): Promise<void> {
  await page.locator('.side-nav [data-tab="settings"]').click();
  await page.locator('.settings-screen').waitFor();
}

async function sideTabs(page: Page): Promise<(string | null)[]> {
  return page
    .locator('.side-nav .nav-item')
    .evaluateAll((items) => items.map((item) => item.getAttribute('data-tab')));
}

describe('settings: team, store data, appearance and ownership, two terminals', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await connectBrowser();
  });
  afterAll(async () => {
    await browser.close();
  });

  it('approves a join request, changes the role, saves the fee, keeps the appearance and hands the store over', async () => {
    const owner = await ownerWithStore(serverUrl, sharedMailDir(), 'Bar da Esquina');
    const other = await activatedAccount(serverUrl, sharedMailDir(), 'bia');
    const menu = await owner.client
      .from('restaurant_products')
      .insert([{ team_id: owner.teamId, name: 'Pastel', price: 8.5, emoji: '🥟', prep_time: 10 }]);
    expect(menu.error).toBeNull();
    const tables = await owner.client.rpc('definir_mesas', {
      p_team_id: owner.teamId,
      p_quantidade: 1,
    });
    expect(tables.error).toBeNull();

    // B asks to join with the invite code and waits.
    const b = await freshPage(browser);
    await signInThroughPage(b.page, serverUrl, other.email, PASSWORD);
    await b.page.waitForURL(/\/team\/create$/);
    await b.page.goto(`${serverUrl}/auth/join-team`);
    await b.page.locator('#invite-code').pressSequentially(owner.inviteCode);
    await b.page.click('button[type=submit]');
    await b.page.waitForURL(/\/auth\/waiting-approval$/);

    // A approves from the team card; B enters within 5 s.
    const a = await freshPage(browser);
    await signInThroughPage(a.page, serverUrl, owner.email, PASSWORD);
    await a.page.waitForURL(`${serverUrl}/`);
    await waitForConnection(a.page, 'connected');
    await openSettings(a.page);
    const request = a.page.locator('[data-request]', { hasText: other.email });
    await request.waitFor({ timeout: 15_000 });
    await request.getByRole('button', { name: 'Aprovar' }).click();
    const approvedAt = Date.now();
    await b.page.waitForURL(`${serverUrl}/`, { timeout: 8_000 });
    expect(Date.now() - approvedAt).toBeLessThan(5_000);
    await waitForConnection(b.page, 'connected');

    // A makes B kitchen staff; B's tabs follow without a reload.
    const member = a.page.locator('[data-member]', { hasText: other.email });
    await member.waitFor();
    await member.getByRole('combobox', { name: /^Papel de / }).selectOption('kitchen');
    await a.page.getByText(/agora é Cozinha\./).waitFor();
    await expect
      .poll(() => sideTabs(b.page), { timeout: 10_000 })
      .toEqual(['orders', 'tables', 'menu', 'settings']);

    // A sets the service fee to 12,5 % and the store's money to euros; B's
    // next table order carries the fee.
    await a.page.getByRole('button', { name: 'Editar dados da unidade' }).click();
    const fee = a.page.getByLabel('Taxa de serviço (%)');
    await fee.fill('12,5');
    await a.page.getByLabel('Moeda da unidade').selectOption('EUR');
    await a.page.getByRole('button', { name: 'Salvar alterações' }).click();
    await a.page.getByText('Dados da unidade salvos.').waitFor();
    const stored = await owner.client
      .from('teams')
      .select('metadata')
      .eq('id', owner.teamId)
      .single();
    expect(stored.data?.metadata).toMatchObject({ serviceFee: 12.5, currency: 'EUR' });
    await a.page.locator('.side-nav [data-tab="menu"]').click();
    await a.page.locator('.screen', { hasText: '€' }).waitFor();
    await a.page.locator('.side-nav [data-tab="settings"]').click();

    await b.page.locator('.side-nav [data-tab="orders"]').click();
    await b.page.getByRole('button', { name: 'Mesa', exact: true }).click();
    await b.page.locator('.pos-product', { hasText: 'Pastel' }).click();
    await b.page.locator('.pos-product', { hasText: 'Pastel' }).click();
    await b.page.getByRole('button', { name: 'Enviar para cozinha' }).click();
    await expect
      .poll(
        async () => {
          const { data } = await owner.client
            .from('restaurant_orders')
            .select('service_fee_rate,service_fee,subtotal')
            .eq('team_id', owner.teamId)
            .eq('channel', 'table');
          return data;
        },
        { timeout: 10_000 },
      )
      .toEqual([{ service_fee_rate: 12.5, service_fee: 2.13, subtotal: 17 }]);

    // English and the dark theme apply at once and survive a reload.
    await a.page.getByRole('button', { name: 'Escuro' }).click();
    await a.page.getByRole('combobox', { name: 'Idioma' }).selectOption('en');
    await a.page.getByRole('button', { name: 'Dark' }).waitFor();
    await a.page.reload();
    await waitForConnection(a.page, 'connected');
    await expect(a.page.locator('html').getAttribute('class')).resolves.toContain('dark');
    await expect(a.page.locator('html').getAttribute('lang')).resolves.toBe('en');
    await openSettings(a.page);
    await a.page.getByRole('button', { name: 'Dark' }).waitFor();

    await a.page.locator('[aria-labelledby="appearance-title"] select').selectOption('pt-BR');

    // A hands the store to B, typing B's e-mail in upper case with spaces.
    await a.page.getByRole('button', { name: 'Avançado' }).click();
    await a.page.getByRole('button', { name: 'Quero transferir esta loja' }).click();
    await a.page.getByLabel('Novo dono da loja').selectOption(other.userId);
    const transfer = a.page.getByRole('button', { name: 'Transferir a loja', exact: true });
    await a.page.getByLabel('E-mail de quem recebe a loja').fill(`  ${other.email.toUpperCase()} `);
    await expect(transfer.isEnabled()).resolves.toBe(true);
    await transfer.click();
    const roleOf = async () => {
      const { data } = await owner.client
        .from('team_members')
        .select('user_id,role')
        .eq('team_id', owner.teamId);
      return Object.fromEntries((data ?? []).map((row) => [row.user_id, row.role]));
    };
    await expect
      .poll(roleOf, { timeout: 10_000 })
      .toEqual({ [owner.userId]: 'admin', [other.userId]: 'owner' });
    await waitForConnection(a.page, 'connected');

    // B, now the owner, closes the store by typing its name.
    await b.page.reload();
    await waitForConnection(b.page, 'connected');
    await openSettings(b.page);
    await b.page.getByRole('button', { name: 'Avançado' }).click();
    await b.page.getByRole('button', { name: 'Quero encerrar esta loja' }).click();
    const close = b.page.getByRole('button', { name: 'Encerrar loja definitivamente' });
    await b.page.getByLabel('Nome da loja para confirmar').fill('bar da esquin');
    await expect(close.isEnabled()).resolves.toBe(false);
    await b.page.getByLabel('Nome da loja para confirmar').fill('bar da esquina');
    await close.click();
    await b.page.waitForURL(/\/team\/create$/, { timeout: 10_000 });
    const gone = await owner.client.from('teams').select('id').eq('id', owner.teamId);
    expect(gone.data).toEqual([]);

    await a.context.close();
    await b.context.close();
  }, 180_000);
});
