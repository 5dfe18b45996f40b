import { afterAll, beforeAll, describe, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { ownerWithStore } from './support/accounts';
import { connectBrowser, sharedMailDir, sharedServerUrl } from './support/session';
import { openTerminal, seedMenu, sellAtCounter, showPanel } from './order-support/store-fixture';

// A terminal ignores only the echo of its own write: the kitchen starting an
// order moments after the counter sent it is another terminal's change, and
// the counter must show it at once.
describe('a change by another terminal to an order this terminal just sent', () => {
  let browser: Browser;
  let contexts: BrowserContext[];
  let terminalA: Page;
  let terminalB: Page;

  beforeAll(async () => {
    browser = await connectBrowser();
    const server = sharedServerUrl();
    const owner = await ownerWithStore(server, sharedMailDir(), 'Pastelaria Eco');
    const options = { locale: 'pt-BR', timezoneId: 'America/Sao_Paulo' };
    contexts = [await browser.newContext(options), await browser.newContext(options)];
    const [first, second] = contexts;
    if (!first || !second) throw new Error('no browser contexts');
    terminalA = await openTerminal(first, server, owner.email);
    await seedMenu(terminalA, owner.client, owner.teamId);
    terminalB = await openTerminal(second, server, owner.email);
    await showPanel(terminalB);
  }, 180_000);

  afterAll(async () => {
    for (const context of contexts) await context.close();
    await browser.close();
  });

  it('A sends an order, B starts it within 2 s and A shows "Preparando" within 1 s', async () => {
    await sellAtCounter(terminalA);
    await showPanel(terminalA);
    const onB = terminalB.locator('.kds-row').first();
    await onB.getByRole('button', { name: 'Começar a preparar' }).click({ timeout: 2_000 });
    const id = await onB.getAttribute('data-order');
    await terminalA
      .locator(`.kds-row[data-order="${id}"] .badge`, { hasText: 'Preparando' })
      .waitFor({ timeout: 1_000 });
  });
});
