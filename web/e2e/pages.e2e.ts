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
    ['/auth', 'Gastrovia'],
    ['/auth/register', 'Gastrovia'],
    ['/team/create', 'Gastrovia'],
    ['/index.html', 'Gastrovia — Gestão gastronômica'],
  ])('%s opens with its title', async (path, title) => {
    const { context, page } = await freshPage(browser);
    const response = await page.goto(serverUrl + path);
    expect(response?.status()).toBe(200);
    expect(await page.title()).toBe(title);
    await context.close();
  });
});
