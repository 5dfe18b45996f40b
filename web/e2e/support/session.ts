import { inject } from 'vitest';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';

export function sharedServerUrl(): string {
  return inject('serverUrl');
}

/** Where the shared server writes its outgoing e-mail (.eml files with the codes). */
export function sharedMailDir(): string {
  return `${inject('serverDataDir')}/mail`;
}

/** Connects to the run's shared Chromium; each test gets a fresh context. */
export async function connectBrowser(): Promise<Browser> {
  return chromium.connect(inject('browserEndpoint'));
}

export async function freshPage(
  browser: Browser,
): Promise<{ context: BrowserContext; page: Page }> {
  const context = await browser.newContext({ locale: 'pt-BR', timezoneId: 'America/Sao_Paulo' });
  const page = await context.newPage();
  return { context, page };
}
