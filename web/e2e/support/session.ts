import { inject } from 'vitest';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import type { BackendFeatures } from './backend-features';

export function sharedServerUrl(): string {
  return inject('serverUrl');
}

/** True when the shared server offers every named service. */
export function backendOffers(...services: (keyof BackendFeatures)[]): boolean {
  const features = inject('backendFeatures');
  return services.every((service) => features[service]);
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
