import type { Browser, BrowserContext, Page } from 'playwright-core';
import { PASSWORD } from '../support/accounts';
import { signInThroughPage, waitForConnection } from '../support/pages';
import { touchFindings } from './page-checks';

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

/** The sizes a manager or a cashier works on: every touch size but the kitchen's wall screen. */
export const HANDHELD_SIZES = TOUCH_SIZES.filter((size) => size.width < 1920);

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

/**
 * Returns `check(view)`: looks at the page as it is now at every handheld
 * size, saves a screenshot of each (the whole page, or the window while a
 * modal dialog is open) as `<view>-<theme>-<size>.png`
 * and adds what `touchFindings` finds in the shell and in a yes-or-no
 * question to `findings`, each led by the view and size. It ends at the
 * first size.
 */
export function viewChecker(
  page: Page,
  theme: 'light' | 'dark',
  cards: string,
  findings: string[],
): (view: string) => Promise<void> {
  return async (view) => {
    for (const size of HANDHELD_SIZES) {
      await page.setViewportSize(size);
      // The navigation slides away when the screen narrows: look once it is still.
      await page.evaluate(() =>
        Promise.all(document.getAnimations().map((animation) => animation.finished)),
      );
      const at = `${view} ${sizeName(size)}`;
      // A modal dialog covers the window, not the page: shoot what the window shows.
      const modal = await page.locator('dialog:modal').count();
      await page.screenshot({
        path: `${SCREENS_DIR}/${view}-${theme}-${sizeName(size)}.png`,
        fullPage: modal === 0,
      });
      // The program's own yes-or-no questions open outside the shell, on the page itself.
      const scope = '.shell, .confirm-dialog';
      findings.push(...(await touchFindings(page, at, { scope, cards })));
    }
    await page.setViewportSize(TOUCH_SIZES[0]);
  };
}
