import type { Browser, BrowserContext, Page } from 'playwright-core';
import { PASSWORD } from '../support/accounts';
import { signInThroughPage, waitForConnection } from '../support/pages';

/** Where the touch tests leave their screenshots for a reviewer to look at. */
export const SCREENS_DIR = 'test-results/screens';

/** A tablet across, a tablet upright, a laptop, a phone and a kitchen's wall screen. */
export const TOUCH_SIZES = [
  { width: 1024, height: 768 },
  { width: 768, height: 1024 },
  { width: 1280, height: 800 },
  { width: 390, height: 844 },
  { width: 1920, height: 1080 },
] as const;

export const sizeName = (size: { width: number; height: number }) => `${size.width}x${size.height}`;

/** A signed-in page in English in the given theme, on the dashboard with its store loaded. */
export async function signedInPage(
  browser: Browser,
  serverUrl: string,
  email: string,
  theme: 'light' | 'dark',
): Promise<{ context: BrowserContext; page: Page }> {
  const context = await browser.newContext({ locale: 'en', timezoneId: 'America/Sao_Paulo' });
  await context.addInitScript((chosen) => {
    localStorage.setItem('gastrovia-idioma', 'en');
    localStorage.setItem('theme', chosen);
  }, theme);
  const page = await context.newPage();
  await signInThroughPage(page, serverUrl, email, PASSWORD);
  await page.waitForURL(`${serverUrl}/`);
  await waitForConnection(page, 'connected');
  return { context, page };
}
