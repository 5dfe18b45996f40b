import { rmSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { ownerWithStore } from './support/accounts';
import { connectBrowser, sharedMailDir, sharedServerUrl } from './support/session';
import { openTerminal, seedMenu } from './order-support/store-fixture';
import { buildTrackingPage, publishTrackingPage } from './order-support/tracking-build';

const serverUrl = sharedServerUrl();
// A store may publish the page in any folder of any host: here, a sub-folder of the server's own origin.
const published = () => `${serverUrl}/minha-loja`;

describe('public tracking page', () => {
  let browser: Browser;
  let builtDir: string;
  let owner: Awaited<ReturnType<typeof ownerWithStore>>;
  let menu: Awaited<ReturnType<typeof seedMenu>>;

  beforeAll(async () => {
    browser = await connectBrowser();
    builtDir = await buildTrackingPage(serverUrl);
    owner = await ownerWithStore(serverUrl, sharedMailDir(), 'Pastelaria Acompanha');
    const manager = await browser.newContext({ locale: 'pt-BR', timezoneId: 'America/Sao_Paulo' });
    menu = await seedMenu(
      await openTerminal(manager, serverUrl, owner.email),
      owner.client,
      owner.teamId,
    );
    await manager.close();
  }, 120_000);

  afterAll(async () => {
    await browser.close();
    rmSync(builtDir, { recursive: true, force: true });
  });

  /**
   * A Brazilian phone with the page open (`query` added to the link) and its
   * clock under the test's control; counts the page's requests.
   */
  async function phone(code: string, query = ''): Promise<{ page: Page; requests: () => number }> {
    const context = await browser.newContext({ locale: 'pt-BR', timezoneId: 'America/Sao_Paulo' });
    await publishTrackingPage(context, builtDir, published());
    const page = await context.newPage();
    let requests = 0;
    page.on('request', (request) => {
      if (request.url().includes('/rpc/acompanhar_pedido')) requests++;
    });
    await page.clock.install();
    await page.goto(`${published()}/acompanhar.html?c=${code}${query}`);
    return { page, requests: () => requests };
  }

  /** An order taken straight through the backend, as a terminal would. */
  async function placeOrder(channel: string, productId: string, quantity: number) {
    const created = await owner.client.rpc('create_restaurant_order', {
      p_team_id: owner.teamId,
      p_channel: channel,
      p_items: [{ product_id: productId, quantity }],
      p_client_id: crypto.randomUUID(),
    });
    expect(created.error).toBeNull();
    return created.data as { id: string; order_number: number; tracking_code: string };
  }

  async function setStatus(id: string, status: string) {
    const { error } = await owner.client.from('restaurant_orders').update({ status }).eq('id', id);
    expect(error).toBeNull();
  }

  it('follows a counter order from "Recebido" to "Entregue" and then stops asking', async () => {
    const {
      id,
      order_number: number,
      tracking_code: code,
    } = await placeOrder('counter', menu.pastel, 2);

    const { page, requests } = await phone(code.toLowerCase());
    await page.getByText('Recebido', { exact: true }).first().waitFor();
    expect(await page.title()).toBe(`Pedido #${number} · Recebido`);
    await page.getByText('2x Pastel').waitFor();
    await page.getByText('Esta página se atualiza sozinha').waitFor();

    const steps: [string, string][] = [
      ['preparing', 'Em preparo'],
      ['ready', 'Pronto'],
      ['delivered', 'Entregue'],
    ];
    for (const [status, label] of steps) {
      await setStatus(id, status);
      await page.clock.fastForward(10_000);
      await page.locator('.situacao', { hasText: label }).waitFor();
    }
    await page.getByText('Pedido encerrado').waitFor();
    expect(await page.locator('.passo.feito').count()).toBe(4);
    const asked = requests();
    await page.clock.fastForward(60_000);
    expect(requests()).toBe(asked);
  }, 60_000);

  it('reads the same order in Spanish with "&lang=es", the total still in reais', async () => {
    const {
      id,
      order_number: number,
      tracking_code: code,
    } = await placeOrder('counter', menu.pastel, 2);
    await setStatus(id, 'ready');
    const { page } = await phone(code, '&lang=es');
    await page.locator('.situacao', { hasText: 'Listo' }).waitFor();
    expect(await page.locator('html').getAttribute('lang')).toBe('es');
    expect(await page.title()).toBe(`Pedido #${number} · Listo`);
    await page.getByText('Puedes recogerlo en el mostrador.').waitFor();
    await page.getByText('Pastelaria Acompanha · Mostrador').waitFor();
    expect(await page.locator('.total').innerText()).toMatch(/^Total\s+17,00\u00a0R\$$/u);
    await page.getByText('Esta página se actualiza sola').waitFor();
  });

  it('served by the server on its own port, asks that server: a code typed in lower case shows "Em preparo"', async () => {
    // The shared server listens on a free port, never the build's 54321, so
    // only a page that asks the server it came from can find the order.
    expect(new URL(serverUrl).port).not.toBe('54321');
    const { id, tracking_code: code } = await placeOrder('counter', menu.pastel, 1);
    await setStatus(id, 'preparing');
    const context = await browser.newContext({
      locale: 'pt-BR',
      viewport: { width: 390, height: 844 },
    });
    const page = await context.newPage();
    await page.goto(`${serverUrl}/acompanhar.html`);
    await page.getByRole('textbox', { name: 'Código do pedido' }).fill(code.toLowerCase());
    await page.getByRole('button', { name: 'Ver' }).click();
    await page.locator('.situacao', { hasText: 'Em preparo' }).waitFor();
    await context.close();
  });

  it.each([
    ['ABC123', 'O código tem 12 letras e números.', 0],
    ['ZZZZZZZZZZZZ', 'Não encontramos esse pedido. Confira o código com a loja.', 1],
  ])('code %s shows "%s" after %i request(s)', async (code, message, asked) => {
    const { page, requests } = await phone(code);
    await page.getByText(message).waitFor();
    expect(await page.getByRole('textbox', { name: 'Código do pedido' }).inputValue()).toBe(code);
    expect(requests()).toBe(asked);
  });

  it('shows what the server sends as text, never as markup', async () => {
    await owner.client
      .from('teams')
      .update({ metadata: { tradeName: '<img src=x onerror="document.title=1">Loja' } })
      .eq('id', owner.teamId);
    const { tracking_code: code } = await placeOrder('delivery', menu.suco, 1);
    const { page } = await phone(code);
    await page.getByText('<img src=x onerror="document.title=1">Loja · Delivery').waitFor();
    expect(await page.locator('main img').count()).toBe(0);
    expect(await page.locator('.passo').count()).toBe(5);
  });
});
