import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { openTerminal, showPanel, showSale } from './order-support/store-fixture';
import { ownerWithStore } from './support/accounts';
import { seriousViolations } from './support/axe';
import { connectBrowser, sharedMailDir, sharedServerUrl } from './support/session';

const serverUrl = sharedServerUrl();

async function openTab(page: Page, name: RegExp): Promise<void> {
  await page.getByRole('navigation').getByRole('button', { name }).click();
}

// A card's button is named by what it shows: "Mesa 03 Livre …".
function tableButton(page: Page, number: number) {
  const shown = String(number).padStart(2, '0');
  return page.getByRole('button', { name: new RegExp(`^Mesa ${shown} `) });
}

function tableCard(page: Page, number: number) {
  return page.locator('.table-card').filter({ has: tableButton(page, number) });
}

async function sellOnTable(page: Page, table: number, product: string): Promise<void> {
  await openTab(page, /Mesas & comandas/);
  await tableButton(page, table).click();
  await page.locator('.pos-grid').waitFor();
  expect(
    await page.getByRole('button', { name: 'Mesa', exact: true }).getAttribute('aria-pressed'),
  ).toBe('true');
  await page.locator('.pos-product', { hasText: product }).click();
  await page.getByRole('button', { name: 'Enviar para cozinha' }).click();
  await page.locator('.pos-empty').waitFor();
}

// Two terminals of one store on the floor: tables and their tabs, a bill
// taken in three parts, the drawer, a marketplace order and a delivery area's fee.
describe('the service floor on two terminals', () => {
  let browser: Browser;
  let owner: Awaited<ReturnType<typeof ownerWithStore>>;
  let a: Page;
  let b: Page;

  beforeAll(async () => {
    browser = await connectBrowser();
    owner = await ownerWithStore(serverUrl, sharedMailDir(), 'Restaurante do Salão');
    // No service fee, so a R$ 60,00 and a R$ 40,00 order make a R$ 100,00 bill.
    const settings = await owner.client
      .from('teams')
      .update({ metadata: { serviceFee: 0 } })
      .eq('id', owner.teamId);
    if (settings.error) throw settings.error;
    const products = await owner.client.from('restaurant_products').insert([
      { team_id: owner.teamId, name: 'Moqueca', price: 60, emoji: '🍲', prep_time: 20 },
      { team_id: owner.teamId, name: 'Caipirinha', price: 40, emoji: '🍹', prep_time: 5 },
      { team_id: owner.teamId, name: 'Pastel', price: 12.5, emoji: '🥟', prep_time: 5 },
    ]);
    if (products.error) throw products.error;
    const options = { locale: 'pt-BR', timezoneId: 'America/Sao_Paulo' };
    a = await openTerminal(await browser.newContext(options), serverUrl, owner.email);
    b = await openTerminal(await browser.newContext(options), serverUrl, owner.email);
  }, 180_000);

  afterAll(async () => {
    await browser.close();
  });

  it('defines ten tables, and both terminals see them', async () => {
    await openTab(a, /Mesas & comandas/);
    await a.getByText('Nenhuma mesa cadastrada').waitFor();
    await a.getByRole('button', { name: 'Definir mesas' }).click();
    await a.getByLabel('Quantidade de mesas').fill('10');
    await a.getByRole('button', { name: 'Salvar mesas' }).click();
    await a.getByText('Agora são 10 mesas.').waitFor();
    await openTab(b, /Mesas & comandas/);
    await b.locator('.table-card').nth(9).waitFor({ timeout: 15_000 });
    expect(await b.locator('.table-card').count()).toBe(10);
    await b.getByText('10 livres').waitFor();
    expect(await tableButton(b, 3).getAttribute('title')).toBe('Abrir a mesa 3 no PDV');
    expect(await seriousViolations(a)).toEqual([]);
  });

  it('a "Mesa" order for table 3 shows on both terminals', async () => {
    await sellOnTable(a, 3, 'Moqueca');
    await tableCard(b, 3).getByText('Ocupada').waitFor({ timeout: 15_000 });
    await tableCard(b, 3).getByText('R$ 60,00').waitFor();
    await openTab(a, /Mesas & comandas/);
    await tableCard(a, 3).getByText('Ocupada').waitFor();
  });

  it('moves table 3 onto occupied table 7: the tabs join into one bill on 7', async () => {
    await sellOnTable(a, 7, 'Caipirinha');
    await openTab(a, /Mesas & comandas/);
    // The form clears as soon as the order leaves; the room shows it once the backend has it.
    await tableCard(a, 7).getByText('R$ 40,00').waitFor();
    await tableCard(a, 3).getByRole('button', { name: 'Mover' }).click();
    const destination = a.getByLabel('Mesa de destino');
    // Amounts carry a no-break space after "R$"; compare them as a reader sees them.
    const offered = (await destination.locator('option').allTextContents()).map((text) =>
      text.replace(/\s+/gu, ' '),
    );
    expect(offered).toContain('7 · ocupada, R$ 40,00 — as contas se juntam');
    expect(offered).toContain('1 · livre');
    expect(offered.some((option) => option.startsWith('3 '))).toBe(false);
    await destination.selectOption('7');
    await a.getByRole('button', { name: 'Mover comanda' }).click();
    await a.getByText('Mesas 3 e 7 juntas: 1 pedido(s) e R$ 60,00 agora na 7.').waitFor();
    await tableCard(a, 3).getByText('Livre').waitFor();
    await tableCard(a, 7).getByText('R$ 100,00').waitFor();
    await tableCard(b, 7).getByText('R$ 100,00').waitFor({ timeout: 15_000 });
    await tableCard(b, 3).getByText('Livre').waitFor();
  });

  it('closes the R$ 100,00 bill of table 7 in three parts with three methods', async () => {
    await tableCard(a, 7).getByRole('button', { name: 'Fechar conta' }).click();
    const dialog = a.getByRole('dialog', { name: 'Conta da mesa 07' });
    await dialog.getByText('2 pedido(s) nesta comanda.').waitFor();
    const amount = dialog.getByLabel('Valor recebido');
    expect(await amount.inputValue()).toBe('100.00');

    // Bad amounts are refused on the screen and record nothing.
    for (const typed of ['0', 'abc']) {
      await amount.fill(typed);
      await dialog.getByRole('button', { name: 'Receber' }).click();
      await dialog.getByText('Informe um valor maior que zero.').waitFor();
    }
    // More than is owed: the backend refuses with its own message.
    await amount.fill('150');
    await dialog.getByRole('button', { name: 'Receber' }).click();
    await dialog.getByText(/O valor passa do que falta pagar \(R\$ 100,00\)/).waitFor();

    await dialog.getByLabel('Número de pessoas').fill('3');
    await dialog.getByLabel('Número de pessoas').dispatchEvent('change');
    await dialog.getByText('R$ 33,34 · R$ 33,33 · R$ 33,33', { exact: false }).waitFor();
    expect(await amount.inputValue()).toBe('33.34');
    expect(await seriousViolations(a)).toEqual([]);

    const payments: [string, string, string][] = [
      ['Dinheiro', '33.33', 'R$ 66,66'],
      ['Pix', '33.33', 'R$ 33,33'],
      ['Cartão de crédito', '', 'R$ 0,00'],
    ];
    for (const [method, next, left] of payments) {
      await dialog.getByLabel('Forma').selectOption(method);
      // A double click sends one payment: the button waits for the answer.
      await dialog.getByRole('button', { name: 'Receber' }).dblclick();
      await dialog.locator('.bill-figures div').nth(2).getByText(left).waitFor();
      if (next) expect(await amount.inputValue()).toBe(next);
    }
    await dialog
      .getByText('Conta quitada. A mesa se libera assim que os pedidos forem entregues.')
      .waitFor();
    expect(await dialog.getByRole('button', { name: 'Receber' }).count()).toBe(0);
    const paid = await owner.client
      .from('restaurant_bill_payments')
      .select('valor,metodo')
      .eq('team_id', owner.teamId)
      .order('created_at');
    expect(paid.error).toBeNull();
    const byMethod = new Map<string, number>();
    for (const row of paid.data ?? []) {
      byMethod.set(row.metodo, (byMethod.get(row.metodo) ?? 0) + Number(row.valor));
    }
    expect(Object.fromEntries(byMethod)).toEqual({
      Dinheiro: 33.34,
      Pix: 33.33,
      'Cartão de crédito': 33.33,
    });
    await dialog.getByRole('button', { name: 'Fechar' }).click();
  });

  it('delivering the orders frees table 7 on both terminals', async () => {
    await openTab(a, /Pedidos & PDV/);
    await showPanel(a);
    for (let delivered = 0; delivered < 2; delivered++) {
      const row = a.locator('.kds-row').first();
      for (const step of ['Começar a preparar', 'Marcar pronto', 'Marcar entregue']) {
        await row.getByRole('button', { name: step }).click();
      }
      const left = delivered === 0 ? /^1 em aberto/ : /^Nada em preparo agora/;
      await a.locator('.kds-header p', { hasText: left }).first().waitFor();
    }
    await openTab(a, /Mesas & comandas/);
    await tableCard(a, 7).getByText('Livre').waitFor({ timeout: 15_000 });
    await tableCard(b, 7).getByText('Livre').waitFor({ timeout: 15_000 });
    await b.getByText('10 livres').waitFor();
  });

  it('opens the drawer, takes a cash sale and a drop, and closes R$ 10,00 short', async () => {
    await openTab(a, /^Caixa/);
    await a.getByText('Nenhum caixa aberto').waitFor();
    const float = a.getByLabel('Fundo de troco');
    for (const typed of ['', '-5', 'abc', '1.234,56']) {
      await float.fill(typed);
      await a.getByRole('button', { name: 'Abrir caixa' }).click();
      await a.getByText('Informe o valor de abertura da gaveta.').waitFor();
    }
    await float.fill('200,00');
    await a.getByRole('button', { name: 'Abrir caixa' }).click();
    await a.getByRole('heading', { name: 'Caixa aberto', exact: true }).waitFor();
    expect(await seriousViolations(a)).toEqual([]);

    await openTab(a, /Pedidos & PDV/);
    await showSale(a);
    await a.getByRole('button', { name: 'Balcão', exact: true }).click();
    await a.locator('.pos-product', { hasText: 'Pastel' }).click();
    await a.getByLabel('Forma de pagamento').selectOption('Dinheiro');
    await a.getByRole('button', { name: 'Enviar e registrar' }).click();
    await a.locator('.pos-empty').waitFor();

    await openTab(a, /^Caixa/);
    await a.getByLabel('Valor', { exact: true }).fill('50');
    await a.getByLabel('Motivo').fill('Levado ao cofre');
    await a.getByRole('button', { name: 'Sangria', exact: true }).click();
    // 200,00 + 12,50 in cash − 50,00 taken out.
    await a.locator('.cash-expected').getByText('R$ 162,50').waitFor();
    await a.getByLabel('Contado na gaveta').fill('152,50');
    await a.getByRole('button', { name: 'Fechar caixa' }).dblclick();
    const closed = a.locator('.cash-closed');
    await closed.getByText('falta de R$ 10,00').waitFor();
    expect(await closed.getAttribute('class')).toContain('cash-aviso');
    const sessions = await owner.client
      .from('restaurant_cash_sessions')
      .select('diferenca')
      .eq('team_id', owner.teamId);
    expect(sessions.data).toEqual([{ diferenca: -10 }]);
    await a.locator('.floor-table').getByText('falta de R$ 10,00').waitFor();
  });

  it('a marketplace order typed on A shows on B with its badge', async () => {
    await openTab(a, /Pedidos & PDV/);
    await openTab(b, /Pedidos & PDV/);
    await showPanel(a);
    await showPanel(b);
    await a.getByRole('button', { name: /Pedido de marketplace/ }).click();
    const dialog = a.getByRole('dialog', { name: 'Lançar pedido de marketplace' });
    await dialog.getByLabel(/Nº no app/).fill('4821');
    await dialog.getByLabel('Itens').fill('2x Pizza Calabresa 37,90');
    await dialog.getByLabel('Entrega', { exact: true }).fill('5.50');
    await dialog.getByText('lido como R$ 5,50').waitFor();
    await dialog.locator('.market-totals').getByText('R$ 81,30').waitFor();
    await dialog.getByRole('button', { name: 'Lançar na fila' }).click();
    await a.getByText('Pedido 4821 lançado na fila.').waitFor();
    const row = b.locator('.kds-row', { hasText: 'Pizza Calabresa' });
    await row.getByText('iFood').waitFor({ timeout: 15_000 });
    const stored = await owner.client
      .from('restaurant_orders')
      .select('total,delivery_fee,origem')
      .eq('origem_pedido_id', '4821')
      .single();
    expect(stored.data).toEqual({ total: 81.3, delivery_fee: 5.5, origem: 'ifood' });
  });

  it('a neighbourhood added on A with its fee is charged on a delivery order from B', async () => {
    await openTab(a, /Configurações/);
    await a.locator('.settings-pages').getByRole('button', { name: 'Entrega' }).click();
    const areas = a.locator('section[aria-labelledby="areas-title"]');
    const add = async (name: string) => {
      await areas.getByLabel('Bairro').fill(name);
      await areas.getByLabel('Taxa').fill('7,50');
      await areas.getByLabel('Tempo').fill('30');
      await areas.getByRole('button', { name: 'Acrescentar' }).click();
    };
    await add('São João');
    await areas.getByText(/^Taxa R\$\s7,50 · Tempo 30 min$/).waitFor();
    // Typed again without accents and in lower case, it is the same neighbourhood.
    await add('sao joao');
    await areas.getByText('O bairro "sao joao" já está cadastrado.').waitFor();
    expect(await areas.locator('.floor-list li').count()).toBe(1);

    await showSale(b);
    await b.getByRole('button', { name: 'Delivery', exact: true }).click();
    await b.locator('.pos-product', { hasText: 'Pastel' }).click();
    const neighbourhood = b.getByLabel('Bairro');
    await neighbourhood.locator('option', { hasText: 'São João' }).waitFor({ state: 'attached' });
    await neighbourhood.selectOption('São João');
    const totals = b.locator('.pos-totals');
    await totals.getByText('Entrega · cerca de 30 min').waitFor();
    await totals.getByText(/^R\$\s7,50$/).waitFor();
    await b.getByLabel('Endereço').fill('Rua das Flores, 10');
    await b.getByRole('button', { name: 'Enviar para cozinha' }).click();
    await b.locator('.pos-empty').waitFor();
    // The cart clears as the order leaves; the backend has it a moment later.
    const stored = () =>
      owner.client
        .from('restaurant_orders')
        .select('delivery_fee,bairro,total')
        .eq('team_id', owner.teamId)
        .eq('channel', 'delivery')
        .eq('bairro', 'São João')
        .then(({ data }) => data);
    await expect
      .poll(stored, { timeout: 15_000 })
      .toEqual([{ delivery_fee: 7.5, bairro: 'São João', total: 20 }]);
  });
});
