import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { connectBrowser, freshPage, sharedMailDir, sharedServerUrl } from './support/session';
import { activatedAccount, ownerWithStore, PASSWORD, uniqueEmail } from './support/accounts';
import { waitForCode } from './support/mail';
import { signInThroughPage, waitForConnection } from './support/pages';

const serverUrl = sharedServerUrl();

describe('account and store onboarding against the real server', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await connectBrowser();
  });
  afterAll(async () => {
    await browser.close();
  });

  it('registers, activates with the mailed code, creates a store and opens the connected dashboard', async () => {
    const { context, page } = await freshPage(browser);
    const email = uniqueEmail('cadastro');
    const started = Date.now() - 1000;
    await page.goto(`${serverUrl}/auth/register`);
    await page.fill('#first-name', 'Carla');
    await page.fill('#email', email);
    await page.fill('#password', PASSWORD);
    await page.fill('#confirmation', PASSWORD);
    await page.click('button[type=submit]');
    await page.waitForURL(/\/auth\/activate\?email=/);
    await expect(page.locator('#email').inputValue()).resolves.toBe(email);

    await page.fill('#code', await waitForCode(sharedMailDir(), email, started));
    await page.click('button[type=submit]');
    await page.waitForURL(/\/auth\/join-team$/);

    await page.goto(`${serverUrl}/team/create`);
    await page.fill('#team-name', '  Cantina da Carla  ');
    await page.click('button[type=submit]');
    await page.waitForURL(`${serverUrl}/`);
    await waitForConnection(page, 'connected');
    await expect(page.locator('.identity strong').textContent()).resolves.toBe('Carla');

    // The session survives a reload: no sign-in page in between.
    await page.reload();
    await waitForConnection(page, 'connected');
    expect(new URL(page.url()).pathname).toBe('/');

    await page.getByRole('button', { name: 'Sair da conta' }).click();
    await page.waitForURL(/\/auth$/);
    const stored = await page.evaluate(() => localStorage.getItem('supabase.auth.token'));
    expect(stored).toBeNull();
    await context.close();
  });

  it('sends an unconfirmed address from the sign-in page to the activation page', async () => {
    const { context, page } = await freshPage(browser);
    const email = uniqueEmail('semconfirmar');
    await page.goto(`${serverUrl}/auth/register`);
    await page.fill('#first-name', 'Duda');
    await page.fill('#email', email);
    await page.fill('#password', PASSWORD);
    await page.fill('#confirmation', PASSWORD);
    await page.click('button[type=submit]');
    await page.waitForURL(/\/auth\/activate/);
    await signInThroughPage(page, serverUrl, email, PASSWORD);
    await page.waitForURL(`${serverUrl}/auth/activate?email=${encodeURIComponent(email)}`);
    await context.close();
  });

  it('shows the credentials message for a wrong password', async () => {
    const account = await activatedAccount(serverUrl, sharedMailDir(), 'errada');
    const { context, page } = await freshPage(browser);
    await signInThroughPage(page, serverUrl, account.email, 'nao-e-a-senha');
    await page.getByText('Credenciais inválidas').waitFor();
    expect(new URL(page.url()).pathname).toBe('/auth');
    await context.close();
  });

  it('lets a second user ask to join, wait, and enter within 5 s of the approval; a kitchen member lands on orders', async () => {
    const owner = await ownerWithStore(serverUrl, sharedMailDir(), 'Lanchonete da Praça');
    const cook = await activatedAccount(serverUrl, sharedMailDir(), 'cozinha');
    const { context, page } = await freshPage(browser);
    await signInThroughPage(page, serverUrl, cook.email, PASSWORD);
    await page.waitForURL(/\/team\/create$/);
    await page.goto(`${serverUrl}/auth/join-team`);
    await page.locator('#invite-code').pressSequentially(owner.inviteCode.toLowerCase());
    await page.click('button[type=submit]');
    await page.waitForURL(/\/auth\/waiting-approval$/);
    // Reopening the program while the request waits comes back here, not to creating a store.
    await page.goto(`${serverUrl}/`);
    await page.waitForURL(/\/auth\/waiting-approval$/);

    const pending = await owner.client.rpc('pending_join_requests', { p_team_id: owner.teamId });
    expect(pending.error).toBeNull();
    const request = (pending.data as { id: string; email: string }[]).find(
      (row) => row.email === cook.email,
    );
    expect(request).toBeDefined();
    const approved = await owner.client.functions.invoke('approve-join-request', {
      body: { request_id: request?.id },
    });
    expect(approved.error).toBeNull();
    const approvedAt = Date.now();
    await page.waitForURL(`${serverUrl}/`, { timeout: 8_000 });
    expect(Date.now() - approvedAt).toBeLessThan(6_000);
    await waitForConnection(page, 'connected');

    const membership = await owner.client
      .from('team_members')
      .update({ role: 'kitchen', permissions: { abas: ['orders', 'tables', 'menu'] } })
      .eq('team_id', owner.teamId)
      .eq('user_id', cook.userId);
    expect(membership.error).toBeNull();
    await page.reload();
    await waitForConnection(page, 'connected');
    await expect(page.locator('.nav-item.current').getAttribute('data-tab')).resolves.toBe(
      'orders',
    );
    const tabs = await page
      .locator('.side-nav .nav-item')
      .evaluateAll((items) => items.map((item) => item.getAttribute('data-tab')));
    expect(tabs).toEqual(['orders', 'tables', 'menu', 'settings']);
    await context.close();
  });
});
