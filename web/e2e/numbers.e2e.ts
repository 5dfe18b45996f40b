import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { ECHO_WINDOW_MS } from '../ui/core/shell/echo-memory';
import { activatedAccount, ownerWithStore, PASSWORD } from './support/accounts';
import { connectBrowser, sharedMailDir, sharedServerUrl } from './support/session';
import { signInThroughPage, waitForConnection } from './support/pages';

// A store with the sample menu, a day of orders sent through the backend's
// own procedures, and a cashier: the overview, reports, history and audit
// screens read them from the real server.

type Owner = Awaited<ReturnType<typeof ownerWithStore>>;
const CONTEXT = { locale: 'pt-BR', timezoneId: 'America/Sao_Paulo', acceptDownloads: true };

async function seedStore(owner: Owner): Promise<Record<string, string>> {
  const seeded = await owner.client.rpc('seed_restaurant_demo', { p_team_id: owner.teamId });
  if (seeded.error) throw seeded.error;
  const { data, error } = await owner.client
    .from('restaurant_products')
    .select('id,name')
    .eq('team_id', owner.teamId);
  if (error) throw error;
  const ids = Object.fromEntries(data.map((row) => [String(row.name), String(row.id)]));
  const order = async (channel: string, items: [string, number][], payment: string | null) => {
    const created = await owner.client.rpc('create_restaurant_order', {
      p_team_id: owner.teamId,
      p_channel: channel,
      p_items: items.map(([name, quantity]) => ({ product_id: ids[name], quantity })),
      p_table_number: null,
      p_customer_name: null,
      p_payment_method: payment,
      p_payment_status: payment ? 'paid' : 'pending',
    });
    if (created.error) throw created.error;
  };
  await order(
    'counter',
    [
      ['X-Burger Artesanal', 2],
      ['Refrigerante Lata', 2],
    ],
    'Dinheiro',
  );
  await order('counter', [['Pizza Calabresa', 1]], 'Pix');
  await order('delivery', [['Combo da Casa', 1]], null);
  await order('counter', [['Suco Natural', 1]], 'Dinheiro');
  const external = await owner.client.rpc('registrar_pedido_externo', {
    p_team_id: owner.teamId,
    p_origem: 'ifood',
    p_origem_pedido_id: 'IF-1001',
    p_items: [{ name: 'X-Salada Especial', quantity: 1, unit_price: 31.9 }],
    p_channel: 'delivery',
    p_customer_name: 'Cliente iFood',
  });
  if (external.error) throw external.error;
  return ids;
}

async function openDashboard(context: BrowserContext, email: string): Promise<Page> {
  const page = await context.newPage();
  const server = sharedServerUrl();
  await signInThroughPage(page, server, email, PASSWORD);
  await page.waitForURL(`${server}/`);
  await waitForConnection(page, 'connected');
  return page;
}

const tab = (page: Page, name: RegExp) => page.locator('.side-nav').getByRole('button', { name });

describe('the numbers of a store with sample data', () => {
  let browser: Browser;
  let owner: Owner;
  let terminalA: Page;
  let terminalB: Page;
  let printed: () => Promise<{ command: string; args: Record<string, unknown> }[]>;
  let seededAt = 0;

  beforeAll(async () => {
    browser = await connectBrowser();
    owner = await ownerWithStore(sharedServerUrl(), sharedMailDir(), 'Lanchonete dos Números');
    seededAt = Date.now();
    await seedStore(owner);
    // A fake print bridge in terminal A's page: it records every native call.
    const contextA = await browser.newContext(CONTEXT);
    await contextA.addInitScript(() => {
      const calls: { command: string; args: unknown }[] = [];
      Object.assign(globalThis, {
        __calls: calls,
        __GASTROVIA__: {
          invoke: async (command: string, args: Record<string, unknown> = {}) => {
            calls.push({ command, args });
            if (command === 'load_printer_config')
              return { printer_type: 'system', name: 'Cozinha', paper_width: 80 };
            if (command === 'dialog:save') return `/tmp/${String(args.defaultPath)}`;
            return null;
          },
        },
      });
    });
    terminalA = await openDashboard(contextA, owner.email);
    terminalB = await openDashboard(await browser.newContext(CONTEXT), owner.email);
    printed = () =>
      terminalA.evaluate(
        () =>
          (
            globalThis as unknown as {
              __calls: { command: string; args: Record<string, unknown> }[];
            }
          ).__calls,
      );
  }, 180_000);

  afterAll(async () => {
    await browser.close();
  });

  it('the overview lists the open orders, and advancing one there moves it on the other terminal', async () => {
    const openOrders = terminalA.locator('.open-order');
    await expect.poll(() => openOrders.count(), { timeout: 15_000 }).toBe(4);
    await expect
      .poll(() => terminalA.locator('.metric-value').first().textContent())
      .toContain('R$');
    // The other terminal applies changes to orders it did not write itself at once.
    await new Promise((wait) =>
      setTimeout(wait, Math.max(0, seededAt + ECHO_WINDOW_MS - Date.now())),
    );
    const first = openOrders.first();
    const id = String(await first.getAttribute('data-order'));
    await first.getByRole('button', { name: 'Avançar' }).click();
    await first.getByText('Preparando', { exact: true }).waitFor();
    await terminalB
      .locator(`.open-order[data-order="${id}"]`)
      .getByText('Preparando', { exact: true })
      .waitFor({ timeout: 15_000 });
  });

  it('reports "7 dias" agree with the backend and the closing CSV downloads with the BOM and ";"', async () => {
    const page = terminalB;
    await tab(page, /Relatórios/).click();
    await page.getByRole('button', { name: '7 dias', exact: true }).click();
    const zone = 'America/Sao_Paulo';
    const start = new Date(Date.now() - 6 * 86_400_000);
    const day = new Intl.DateTimeFormat('en-CA', { timeZone: zone }).format(start);
    const figures = await owner.client.rpc('metricas_de_pedidos', {
      p_team_id: owner.teamId,
      p_inicio: new Date(`${day}T03:00:00Z`).toISOString(),
      p_fim: null,
      p_fuso: zone,
    });
    if (figures.error) throw figures.error;
    const revenue = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' }).format(
      Number(figures.data.faturamento),
    );
    const card = page.locator('.metric-card:has(.metric-label:text-is("Receita bruta"))');
    await expect.poll(() => card.locator('.metric-value').textContent()).toBe(revenue);
    await expect
      .poll(() =>
        page
          .locator('.metric-card:has(.metric-label:text-is("Total de pedidos"))')
          .locator('.metric-value')
          .textContent(),
      )
      .toBe(String(figures.data.pedidos));

    const download = page.waitForEvent('download');
    await page
      .locator('.numbers-panel', { hasText: 'Fechamento de caixa' })
      .getByRole('button', { name: 'Exportar CSV' })
      .click();
    const file = await download;
    expect(file.suggestedFilename()).toMatch(/^gastrovia-fechamento-\d{8}-\d{4}\.csv$/);
    const stream = await file.createReadStream();
    const chunks: Buffer[] = [];
    for await (const chunk of stream) chunks.push(chunk as Buffer);
    const bytes = Buffer.concat(chunks);
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const text = bytes.subarray(3).toString('utf8');
    expect(text.split('\r\n')[0]).toBe('Forma de pagamento;Pedidos;Valor');
    expect(text).toContain(`Total faturado;${figures.data.pedidos};`);
  });

  it('the history filters by origin, finds "burger", reprints through the bridge and exports', async () => {
    const page = terminalA;
    await tab(page, /Histórico/).click();
    await page.getByRole('combobox', { name: 'Filtrar por origem' }).selectOption('ifood');
    await expect.poll(() => page.locator('.history-row').count()).toBe(1);
    await page.getByRole('combobox', { name: 'Filtrar por origem' }).selectOption('Todos');
    await page.getByRole('searchbox', { name: /Buscar por número/ }).fill('burger');
    // "X-Burger Artesanal" is sold alone and inside no other name; the iFood X-Salada is not.
    await expect.poll(() => page.locator('.history-row').count()).toBe(1);
    const row = page.locator('.history-row').first();
    const id = (await row.locator('strong').first().textContent())?.split(' · ')[0] ?? '';
    await row.getByRole('button', { name: `Reimprimir ${id}` }).click();
    await page.locator('.shell-toast', { hasText: `Cupom do pedido ${id} reenviado` }).waitFor();
    const print = (await printed()).find((call) => call.command === 'print_to_system_printer');
    expect(String(print?.args.content)).toContain('X-Burger Artesanal');

    await page.getByRole('button', { name: 'Exportar CSV' }).click();
    await page
      .locator('.shell-toast', { hasText: 'Histórico salvo em /tmp/gastrovia-pedidos-' })
      .waitFor();
    const saved = (await printed()).find((call) => call.command === 'salvar_texto_em');
    const content = String(saved?.args.conteudo);
    expect(content.startsWith('\uFEFFPedido;Data;Canal;Origem;Cliente;')).toBe(true);
    expect(content).toContain(`${id};`);
    expect(content).toContain('2x X-Burger Artesanal, 2x Refrigerante Lata');
  });

  it('the audit shows a cancel and a role change in words', async () => {
    // A cashier joins with the invite code, the owner approves and makes them a manager.
    const cashier = await activatedAccount(sharedServerUrl(), sharedMailDir(), 'Caixa');
    const asked = await cashier.client.functions.invoke('request-join-with-code', {
      body: { invite_code: owner.inviteCode },
    });
    expect(asked.error).toBeNull();
    const request = await owner.client
      .from('team_join_requests')
      .select('id')
      .eq('user_id', cashier.userId)
      .single();
    if (request.error) throw request.error;
    const approved = await owner.client.functions.invoke('approve-join-request', {
      body: { request_id: request.data.id },
    });
    expect(approved.error).toBeNull();
    for (const role of ['cashier', 'admin']) {
      const changed = await owner.client
        .from('team_members')
        .update({ role })
        .eq('team_id', owner.teamId)
        .eq('user_id', cashier.userId);
      if (changed.error) throw changed.error;
    }
    // An order made ready, then cancelled.
    const order = await owner.client
      .from('restaurant_orders')
      .select('id,order_number')
      .eq('team_id', owner.teamId)
      .eq('status', 'new')
      .limit(1)
      .single();
    if (order.error) throw order.error;
    for (const status of ['ready', 'cancelled']) {
      const changed = await owner.client
        .from('restaurant_orders')
        .update({ status })
        .eq('id', order.data.id);
      if (changed.error) throw changed.error;
    }

    const page = terminalA;
    await tab(page, /Auditoria/).click();
    await page.getByRole('button', { name: /Atualizar/ }).click();
    const cancelled = page.locator('.audit-entry', {
      hasText: `Cancelou pedido #${order.data.order_number}`,
    });
    await cancelled.waitFor({ timeout: 15_000 });
    await cancelled.getByRole('button').click();
    await cancelled.getByText('situação: Pronto → Cancelado', { exact: true }).waitFor();

    const promoted = page
      .locator('.audit-entry', { hasText: 'Alterou membro da equipe Caixa Teste' })
      .first();
    await promoted.getByRole('button').click();
    await promoted.getByText('papel: Caixa → Gerente', { exact: true }).waitFor();
  });
});
