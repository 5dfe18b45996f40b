import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { connectBrowser, freshPage, sharedServerUrl } from './support/session';

const serverUrl = sharedServerUrl();

describe.skipIf(!serverUrl)('built pages served by the platform server', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await connectBrowser();
  });
  afterAll(async () => {
    await browser.close();
  });

  it.each([
    ['/auth', 'Entrar'],
    ['/auth/register', 'Criar Conta'],
    ['/auth/activate?email=ana%40loja.test', 'Ativar Conta'],
    ['/auth/reset-password', 'Redefinir Senha'],
    ['/team/create', 'Nova Equipe'],
  ])('%s opens with its heading', async (path, heading) => {
    const { context, page } = await freshPage(browser);
    const response = await page.goto(serverUrl + path);
    expect(response?.status()).toBe(200);
    expect(await page.title()).toBe('Gastrovia');
    await expect(page.locator('h1').first().textContent()).resolves.toBe(heading);
    await context.close();
  });

  it('sends a visitor without a session from the dashboard to the sign-in page', async () => {
    const { context, page } = await freshPage(browser);
    await page.goto(serverUrl + '/');
    await page.waitForURL(/\/auth$/);
    await context.close();
  });

  it('locks the e-mail of an activation link and limits the code to 6 characters', async () => {
    const { context, page } = await freshPage(browser);
    await page.goto(`${serverUrl}/auth/activate?email=ana%40loja.test`);
    const email = page.locator('#email');
    await expect(email.inputValue()).resolves.toBe('ana@loja.test');
    await expect(email.getAttribute('readonly')).resolves.not.toBeNull();
    await page.fill('#code', '12345678');
    await expect(page.locator('#code').inputValue()).resolves.toBe('123456');
    await context.close();
  });

  it('refuses a 5-character password and different confirmations before any request', async () => {
    const { context, page } = await freshPage(browser);
    const authCalls: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/auth/v1/')) authCalls.push(request.url());
    });
    await page.goto(`${serverUrl}/auth/register`);
    await page.fill('#first-name', 'Ana');
    await page.fill('#email', 'ana@loja.test');
    await page.fill('#password', '12345');
    await page.fill('#confirmation', '12345');
    await page.click('button[type=submit]');
    await page.getByText('Senha muito curta').waitFor();
    await page.fill('#confirmation', '54321');
    await page.click('button[type=submit]');
    await page.getByText('Senhas não coincidem').waitFor();
    expect(authCalls).toEqual([]);
    await context.close();
  });

  it('sends the invite code in upper case as it is typed', async () => {
    const { context, page } = await freshPage(browser);
    await page.goto(`${serverUrl}/auth/join-team`);
    await page.locator('#invite-code').pressSequentially('abc12xyz');
    await expect(page.locator('#invite-code').inputValue()).resolves.toBe('ABC12XYZ');
    await context.close();
  });
});
