import { mkdirSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { connectBrowser, sharedServerUrl } from './support/session';
import { touchFindings } from './touch-support/page-checks';
import { placeOrder, sampleStore } from './touch-support/sample-store';
import { SCREENS_DIR, sizeName, TOUCH_SIZES } from './touch-support/touch-session';

// The two pages people reach without the program, the sign-in page and the
// customer's tracking page, on every screen the touch tests cover, in
// English and both themes: big enough for fingers, nothing cut off, nothing
// left in Portuguese, no serious axe finding. Screenshots for the reviewer.

const serverUrl = sharedServerUrl();

async function findings(page: Page, scope: string, cards: string): Promise<string[]> {
  const found: string[] = [];
  for (const size of TOUCH_SIZES) {
    await page.setViewportSize(size);
    found.push(...(await touchFindings(page, sizeName(size), { scope, cards })));
  }
  return found;
}

async function screenshots(page: Page, name: string) {
  for (const size of TOUCH_SIZES) {
    await page.setViewportSize(size);
    await page.screenshot({ path: `${SCREENS_DIR}/${name}-${sizeName(size)}.png`, fullPage: true });
  }
}

describe('sign-in and tracking pages on touch screens', () => {
  let browser: Browser;
  let code = '';

  beforeAll(async () => {
    browser = await connectBrowser();
    const owner = await sampleStore(serverUrl, 'Lanchonete Acompanha');
    await placeOrder(owner, 'counter', 'Cliente Acompanha', [['Suco Natural', 2]]);
    const { data } = await owner.client
      .from('restaurant_orders')
      .select('tracking_code')
      .eq('team_id', owner.teamId);
    code = String(data?.[0]?.tracking_code ?? '');
    mkdirSync(SCREENS_DIR, { recursive: true });
  });
  afterAll(async () => {
    await browser.close();
  });

  it.each(['light', 'dark'] as const)(
    'in the %s theme',
    async (theme) => {
      // The tracking page follows the phone's colour scheme, the program its stored theme.
      const context = await browser.newContext({
        locale: 'en',
        timezoneId: 'America/Sao_Paulo',
        colorScheme: theme,
      });
      await context.addInitScript((chosen) => {
        localStorage.setItem('gastrovia-idioma', 'en');
        localStorage.setItem('theme', chosen);
      }, theme);
      const page = await context.newPage();

      await page.goto(`${serverUrl}/auth`);
      await page.locator('#email').waitFor();
      await screenshots(page, `sign-in-${theme}`);
      const signIn = await findings(page, 'body', 'form, main');

      await page.goto(`${serverUrl}/acompanhar.html?c=${code}`);
      await page.locator('.situacao').waitFor();
      await screenshots(page, `tracking-${theme}`);
      // The customer's phone prefers English, so the page speaks it too.
      expect(await page.locator('html').getAttribute('lang')).toBe('en');
      const tracking = await findings(page, 'body', 'main');

      // The form with its notice, as a customer who typed a short code sees it.
      await page.goto(`${serverUrl}/acompanhar.html?c=${code.slice(0, 11)}`);
      await page.locator('.aviso').waitFor();
      await screenshots(page, `tracking-form-${theme}`);
      const trackingForm = await findings(page, 'body', 'main');

      expect({ signIn, tracking, trackingForm }).toEqual({
        signIn: [],
        tracking: [],
        trackingForm: [],
      });
      await context.close();
    },
    180_000,
  );
});
