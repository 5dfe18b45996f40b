import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { connectBrowser, freshPage, sharedMailDir, sharedServerUrl } from './support/session';
import { ownerWithStore, PASSWORD } from './support/accounts';
import { signInThroughPage, waitForConnection } from './support/pages';
import { seriousViolations } from './support/axe';

const serverUrl = sharedServerUrl();
describe('languages, themes and accessibility of the shell', () => {
  let browser: Browser;
  let owner: Awaited<ReturnType<typeof ownerWithStore>>;
  beforeAll(async () => {
    browser = await connectBrowser();
    owner = await ownerWithStore(serverUrl, sharedMailDir(), 'Bar Aparência');
  });
  afterAll(async () => {
    await browser.close();
  });

  async function signedInDashboard() {
    const session = await freshPage(browser);
    await signInThroughPage(session.page, serverUrl, owner.email, PASSWORD);
    await session.page.waitForURL(`${serverUrl}/`);
    await waitForConnection(session.page, 'connected');
    return session;
  }

  it('has no serious or critical accessibility violation on the sign-in page', async () => {
    const { context, page } = await freshPage(browser);
    await page.goto(`${serverUrl}/auth`);
    await page.locator('h1').waitFor();
    expect(await seriousViolations(page)).toEqual([]);
    await context.close();
  });

  it('has no serious or critical accessibility violation in the dashboard shell', async () => {
    const { context, page } = await signedInDashboard();
    expect(await seriousViolations(page)).toEqual([]);
    await context.close();
  });

  it.each([
    ['pt-BR', 'Visão geral', /R\$\s?24,00/],
    ['en', 'Overview', /R\$24\.00/],
    ['es', 'Resumen', /24,00\s?R\$/],
  ])('switching to %s changes texts and currency', async (language, overview, money) => {
    const { context, page } = await signedInDashboard();
    // A queued order shows its sum in the queue banner, in the language's money format.
    await page.evaluate(
      ({ teamId, language: chosen }) => {
        localStorage.setItem('gastrovia-idioma', chosen);
        localStorage.setItem(
          `gastrovia-fila-${teamId}`,
          JSON.stringify([
            {
              clientId: 'e2e-1',
              teamId,
              orderType: 'Balcão',
              itens: [{ product_id: 'p', quantity: 2, name: 'Suco', price: 12 }],
              criadoEm: new Date().toISOString(),
              tentativas: 0,
            },
          ]),
        );
      },
      { teamId: owner.teamId, language },
    );
    await page.reload();
    await waitForConnection(page, 'connected');
    await expect(page.locator('.nav-item[data-tab="dashboard"]').textContent()).resolves.toBe(
      overview,
    );
    await expect(page.locator('html').getAttribute('lang')).resolves.toBe(language);
    await expect(page.locator('.banners').textContent()).resolves.toMatch(money);
    await page.evaluate(
      (teamId) => localStorage.removeItem(`gastrovia-fila-${teamId}`),
      owner.teamId,
    );
    await context.close();
  });

  it('applies the dark theme before the page paints', async () => {
    const { context, page } = await freshPage(browser);
    await page.goto(`${serverUrl}/auth`);
    await page.evaluate(() => localStorage.setItem('theme', 'dark'));
    await page.reload();
    await expect(page.locator('html').getAttribute('class')).resolves.toContain('dark');
    const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    expect(background).toBe('rgb(11, 17, 32)');
    await context.close();
  });
});
