import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { waitForConnection } from './support/pages';
import { startServer, type RunningServer } from './support/server';
import {
  closeOwnServerStore,
  ownServerStore,
  type OwnServerStore,
} from './order-support/own-server-store';
import { createProductOnMenu, fillRecord, openTab, recordForm } from './catalogue-support/screens';

const stockRow = (page: Page, name: string) => page.locator(`.stock-table tr[data-item="${name}"]`);
const customerRow = (page: Page, name: string) =>
  page.locator(`.customer-list li[data-customer="${name}"]`);

/** Sells `count` of a product at the counter, optionally to a loyalty customer. */
async function sell(page: Page, product: string, count: number, customer?: string) {
  await openTab(page, /Pedidos & PDV/);
  await page.getByRole('button', { name: 'Balcão', exact: true }).click();
  for (let i = 0; i < count; i++) await page.locator('.pos-product', { hasText: product }).click();
  if (customer) await page.getByLabel('Cliente (pontos)').selectOption({ label: customer });
  await page.getByRole('button', { name: 'Enviar para cozinha' }).click();
  await page.locator('.pos-empty').waitFor();
}

/** Submits the open record form and waits for it to close. */
async function submitRecord(page: Page, label: string) {
  await recordForm(page).getByRole('button', { name: label }).click();
  await recordForm(page).waitFor({ state: 'detached' });
}

// A fresh store built only through the program's screens, on two terminals
// of a server of this file's own (stopped and started again for the offline part).
describe('menu, stock and customers from the screens', () => {
  let browser: Browser;
  let server: RunningServer;
  let owner: OwnServerStore['owner'];
  let terminalA: Page;
  let terminalB: Page;

  beforeAll(async () => {
    ({ browser, server, owner, terminalA, terminalB } =
      await ownServerStore('Lanchonete do Cardápio'));
  }, 180_000);

  // The server of the moment: the offline part starts a new one on the same data.
  afterAll(() => closeOwnServerStore(browser, server));

  it('builds a menu of two categories and four products with emoji and stations', async () => {
    await createProductOnMenu(terminalA, {
      name: 'X-Burger',
      price: '25',
      emoji: '🍔',
      category: 'Lanches',
      setor: 'Chapa',
    });
    await createProductOnMenu(terminalA, {
      name: 'X-Salada',
      price: '22,50',
      emoji: '🥗',
      category: 'Lanches',
      setor: 'Chapa',
    });
    await createProductOnMenu(terminalA, {
      name: 'Suco',
      price: '8',
      emoji: '🧃',
      category: 'Bebidas',
      setor: 'Bar',
    });
    await createProductOnMenu(terminalA, {
      name: 'Refri',
      price: '6',
      emoji: '🥤',
      category: 'Bebidas',
      setor: 'Bar',
    });

    const rows = await owner.client
      .from('restaurant_products')
      .select('name,emoji,setor,price,restaurant_categories(name)')
      .eq('team_id', owner.teamId)
      .order('name');
    expect(rows.data?.map((row) => [row.name, row.emoji, row.setor, Number(row.price)])).toEqual([
      ['Refri', '🥤', 'Bar', 6],
      ['Suco', '🧃', 'Bar', 8],
      ['X-Burger', '🍔', 'Chapa', 25],
      ['X-Salada', '🥗', 'Chapa', 22.5],
    ]);
    await terminalB.locator('.pos-product', { hasText: 'Refri' }).waitFor({ timeout: 15_000 });
  }, 120_000);

  it('refuses bad product input with its message and saves a double-clicked product once', async () => {
    await openTab(terminalA, /Cardápio/);
    await terminalA.getByRole('button', { name: 'Novo produto' }).click();
    const form = recordForm(terminalA);
    for (const [values, message] of [
      [{ name: 'Torta', price: '1.234,56' }, 'Informe um número'],
      [{ name: 'Torta', price: '-3' }, 'Mínimo 0'],
      [{ name: '   ', price: '12' }, 'Campo obrigatório'],
      [{ name: 'Torta', price: '12', emoji: '🍰🍰🍰🍰🍰🍰🍰🍰🍰🍰' }, 'Use só um emoji.'],
    ] as const) {
      await fillRecord(terminalA, values);
      await form.getByRole('button', { name: 'Cadastrar produto' }).click();
      await form.getByText(message).waitFor();
    }
    await fillRecord(terminalA, { name: 'Torta', price: '12', emoji: '🍰' });
    await form.getByRole('button', { name: 'Cadastrar produto' }).dblclick();
    await form.waitFor({ state: 'detached' });
    const tortas = await owner.client
      .from('restaurant_products')
      .select('id')
      .eq('team_id', owner.teamId)
      .eq('name', 'Torta');
    expect(tortas.data).toHaveLength(1);
  });

  it('builds a technical sheet from two new stock items', async () => {
    await openTab(terminalA, /Estoque/);
    for (const item of [
      { name: 'Pão', unit: 'un', quantity: '6', minimum: '5', maximum: '40', costPrice: '1,20' },
      { name: 'Queijo', unit: 'kg', quantity: '2', minimum: '0,5', maximum: '5', costPrice: '40' },
    ]) {
      await terminalA.getByRole('button', { name: 'Novo insumo' }).click();
      await fillRecord(terminalA, item);
      await submitRecord(terminalA, 'Salvar');
      await stockRow(terminalA, item.name).waitFor();
    }
    await openTab(terminalA, /Cardápio/);
    await terminalA.getByRole('button', { name: 'Ficha técnica de X-Burger' }).click();
    const sheet = recordForm(terminalA);
    for (const [item, unit, quantity] of [
      ['Pão', 'un', '1'],
      ['Queijo', 'kg', '0,05'],
    ] as const) {
      await sheet.locator('.sheet-add select').selectOption({ label: `${item} (${unit})` });
      await sheet.locator('.sheet-add input').fill(quantity);
      await sheet.getByRole('button', { name: 'Acrescentar' }).click();
      await sheet.locator('tbody tr', { hasText: item }).waitFor();
    }
    // 1 × R$ 1,20 + 0,05 × R$ 40 = R$ 3,20 of the R$ 25 price.
    await sheet.getByText('somado da ficha').waitFor();
    expect(await sheet.locator('.sheet-figures').textContent()).toContain('3,20');
    await sheet.getByRole('button', { name: 'Fechar', exact: true }).last().click();
  });

  it('a sale lowers the stock on the other terminal, and an entry turns "Repor" into "Normal" on both', async () => {
    await openTab(terminalB, /Estoque/);
    await stockRow(terminalB, 'Pão').getByText('Normal').waitFor({ timeout: 15_000 });
    await sell(terminalA, 'X-Burger', 2);
    await stockRow(terminalB, 'Pão').getByText('4 un').waitFor({ timeout: 15_000 });
    await stockRow(terminalB, 'Pão').getByText('Repor').waitFor();

    // Bad entries get their message and change nothing.
    await terminalB.getByRole('button', { name: 'Registrar entrada' }).click();
    for (const [quantity, message] of [
      ['abc', 'Informe um número'],
      ['0', 'Informe uma quantidade maior que zero.'],
    ] as const) {
      await fillRecord(terminalB, { item: 'Pão', quantity });
      await recordForm(terminalB).getByRole('button', { name: 'Registrar entrada' }).click();
      await recordForm(terminalB).getByText(message).waitFor();
    }
    await fillRecord(terminalB, { item: 'Pão', quantity: '10', reason: 'compra' });
    await submitRecord(terminalB, 'Registrar entrada');
    await terminalB.getByText('Entrada de 10 un em Pão.').waitFor();
    await stockRow(terminalB, 'Pão').getByText('Normal').waitFor();
    await openTab(terminalA, /Estoque/);
    await stockRow(terminalA, 'Pão').getByText('14 un').waitFor({ timeout: 15_000 });
    await stockRow(terminalA, 'Pão').getByText('Normal').waitFor();
  }, 60_000);

  it('earns 50 points for a R$ 50 sale to a customer and redeems "2,7" as 2', async () => {
    await openTab(terminalA, /Clientes/);
    await terminalA.getByRole('button', { name: 'Novo cliente' }).click();
    await fillRecord(terminalA, { name: 'Maria Souza', phone: '(11) 91234-5678' });
    await submitRecord(terminalA, 'Cadastrar cliente');
    await customerRow(terminalA, 'Maria Souza').waitFor();

    await openTab(terminalA, /Configurações/);
    const card = terminalA.getByRole('region', { name: 'Programa de pontos' });
    await card.getByText('Ligado').waitFor();
    // The default minimum (100 points) would refuse both redemptions below.
    await card.getByLabel('Mínimo para resgatar').fill('1');
    await card.getByRole('button', { name: 'Salvar' }).click();
    await terminalA.getByText('Programa de pontos salvo.').waitFor();

    await sell(terminalA, 'X-Burger', 2, 'Maria Souza — (11) 91234-5678');
    await openTab(terminalA, /Clientes/);
    const maria = customerRow(terminalA, 'Maria Souza');
    await maria.getByText('50 pontos').waitFor({ timeout: 15_000 });

    await maria.getByRole('button', { name: 'Resgatar — Maria Souza' }).click();
    await maria.getByLabel('Quantos pontos').fill('80');
    await maria.getByRole('button', { name: 'Resgatar', exact: true }).click();
    await terminalA.getByText(/Saldo insuficiente: o cliente tem 50 pontos/).waitFor();
    await maria.getByText('50 pontos').waitFor();
    await maria.getByLabel('Quantos pontos').fill('2,7');
    await maria.getByRole('button', { name: 'Resgatar', exact: true }).click();
    await terminalA.getByText('2 pontos trocados por R$ 0,02.').waitFor();
    await maria.getByText('48 pontos').waitFor();
  }, 60_000);

  it('keeps a product edit and a new customer made without the server, and sends them when it returns', async () => {
    const port = Number(new URL(server.url).port);
    await server.stop();
    await openTab(terminalA, /Cardápio/);
    await terminalA.getByRole('button', { name: 'Editar Suco' }).click();
    await fillRecord(terminalA, { price: '9,50' });
    await submitRecord(terminalA, 'Salvar alterações');
    await terminalA
      .locator('.menu-table tr.pendente', { hasText: 'Suco' })
      .getByText('R$ 9,50')
      .waitFor();
    await waitForConnection(terminalA, 'sem-rede', 30_000);
    await terminalA.getByText('1 cadastro aguardando envio').waitFor();

    await openTab(terminalA, /Clientes/);
    await terminalA.getByRole('button', { name: 'Novo cliente' }).click();
    await fillRecord(terminalA, { name: 'João Sem Rede', phone: '(11) 90000-0001' });
    await submitRecord(terminalA, 'Cadastrar cliente');
    await customerRow(terminalA, 'João Sem Rede').waitFor();
    await terminalA.getByText('2 cadastros aguardando envio').waitFor();

    server = await startServer({ dataDir: server.dataDir, port });
    await waitForConnection(terminalA, 'connected', 60_000);
    await terminalA
      .getByText(/cadastros? aguardando envio/)
      .waitFor({ state: 'detached', timeout: 60_000 });
    const suco = await owner.client
      .from('restaurant_products')
      .select('price')
      .eq('team_id', owner.teamId)
      .eq('name', 'Suco')
      .single();
    expect(Number(suco.data?.price)).toBe(9.5);
    const joao = await owner.client
      .from('restaurant_customers')
      .select('phone')
      .eq('team_id', owner.teamId)
      .eq('name', 'João Sem Rede');
    expect(joao.data).toEqual([{ phone: '(11) 90000-0001' }]);
  }, 180_000);
});
