import type { Page } from 'playwright-core';

/** Waits until the dashboard shell reports the given connection state. */
export async function waitForConnection(
  page: Page,
  state: string,
  timeout = 20_000,
): Promise<void> {
  await page.locator(`.shell[data-connection="${state}"]`).waitFor({ timeout });
}

export async function signInThroughPage(
  page: Page,
  serverUrl: string,
  email: string,
  password: string,
) {
  await page.goto(`${serverUrl}/auth`);
  await page.fill('#email', email);
  await page.fill('#password', password);
  await page.click('button[type=submit]');
}
