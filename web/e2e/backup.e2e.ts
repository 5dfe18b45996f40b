import { readFile } from 'node:fs/promises';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import type { Browser, Page } from 'playwright-core';
import { connectBrowser, freshPage, sharedMailDir, sharedServerUrl } from './support/session';
import { ownerWithStore, PASSWORD } from './support/accounts';
import { signInThroughPage, waitForConnection } from './support/pages';

const serverUrl = sharedServerUrl();
const ORDERS = 2500;

/** A write that answers no rows; its failure fails the test. */
async function done(call: PromiseLike<{ error: unknown }>): Promise<void> {
  const { error } = await call;
  if (error) throw new Error(`backend call failed: ${JSON.stringify(error)}`);
}

/** The answer's data; a failed call, or one without data, fails the test. */
async function must<T>(call: PromiseLike<{ data: T; error: unknown }>): Promise<NonNullable<T>> {
  const { data, error } = await call;
  if (error || data === null || data === undefined) {
    throw new Error(`backend call failed: ${JSON.stringify(error)}`);
  }
  return data;
}

/** A store with a small catalogue, tables, stock, customers, its data and a long history. */
async function fillStore(client: SupabaseClient, teamId: string): Promise<void> {
  const categories = await must(
    client
      .from('restaurant_categories')
      .insert([
        { team_id: teamId, name: 'Lanches' },
        { team_id: teamId, name: 'Bebidas' },
      ])
      .select('id,name'),
  );
  const category = (name: string) => categories.find((row) => row.name === name)?.id;
  const products = await must(
    client
      .from('restaurant_products')
      .insert([
        {
          team_id: teamId,
          category_id: category('Lanches'),
          name: 'X-Burger',
          description: 'Pão brioche e carne 160 g',
          price: 28.9,
          prep_time: 18,
          emoji: '🍔',
          cost_price: 9.5,
          sku: 'XB-01',
          setor: 'Chapa',
        },
        {
          team_id: teamId,
          category_id: category('Bebidas'),
          name: 'Suco de laranja',
          description: 'Natural, 300 ml',
          price: 9,
          prep_time: 4,
          emoji: '🍹',
          barcode: '7890001',
        },
        {
          team_id: teamId,
          category_id: category('Lanches'),
          name: 'Pastel',
          description: 'Massa fina e carne moída',
          price: 8.5,
          prep_time: 10,
          emoji: '🥟',
        },
      ])
      .select('id'),
  );
  await must(client.rpc('definir_mesas', { p_team_id: teamId, p_quantidade: 6 }));
  await done(
    client.from('restaurant_stock_items').insert([
      {
        team_id: teamId,
        name: 'Pão brioche',
        category: 'Padaria',
        unit: 'un',
        quantity: 34,
        minimum: 20,
        maximum: 70,
        cost_price: 1.2,
      },
      {
        team_id: teamId,
        name: 'Laranja',
        category: 'Hortifruti',
        unit: 'kg',
        quantity: 6.5,
        minimum: 5,
        maximum: 20,
        cost_price: 4.75,
      },
    ]),
  );
  await done(
    client.from('restaurant_customers').insert([
      { team_id: teamId, name: 'Carla Mendes', phone: '11 98888-1000', notes: 'sem cebola' },
      { team_id: teamId, name: 'Davi Rocha', email: 'davi@example.com' },
    ]),
  );
  await done(
    client
      .from('teams')
      .update({
        metadata: {
          tradeName: 'Cantina da Praça',
          phone: '(11) 4000-1000',
          document: '12.345.678/0001-90',
          serviceFee: 12,
          operacao: { imprimirNaCozinha: true, taxaAutomatica: false, aceitarSemEstoque: true },
        },
      })
      .eq('id', teamId),
  );
  // The history, sold through the same procedure as the point of sale, by
  // several terminals at once.
  const productId = String(products[0]?.id);
  for (let first = 0; first < ORDERS; first += 25) {
    await Promise.all(
      Array.from({ length: 25 }, () =>
        must(
          client.rpc('create_restaurant_order', {
            p_team_id: teamId,
            p_channel: 'counter',
            p_items: [{ product_id: productId, quantity: 1 }],
            p_client_id: crypto.randomUUID(),
          }),
        ),
      ),
    );
  }
}

/** What a restore must bring back, without ids. */
async function storeContent(client: SupabaseClient, teamId: string) {
  const [products, tables, stockItems, customers, team] = await Promise.all([
    must(
      client
        .from('restaurant_products')
        .select(
          'name,description,price,prep_time,emoji,cost_price,sku,barcode,setor,is_available,restaurant_categories(name)',
        )
        .eq('team_id', teamId)
        .order('name'),
    ),
    must(
      client
        .from('restaurant_tables')
        .select('table_number,status')
        .eq('team_id', teamId)
        .order('table_number'),
    ),
    must(
      client
        .from('restaurant_stock_items')
        .select('name,category,unit,quantity,minimum,maximum,cost_price')
        .eq('team_id', teamId)
        .order('name'),
    ),
    must(
      client
        .from('restaurant_customers')
        .select('name,phone,email,notes')
        .eq('team_id', teamId)
        .order('name'),
    ),
    must(client.from('teams').select('metadata').eq('id', teamId).single()),
  ]);
  // A store that never chose a currency sells in reais; its restored copy
  // states that currency outright, which is the same store data.
  const metadata = { currency: 'BRL', ...(team.metadata as Record<string, unknown>) };
  return { products, tables, stockItems, customers, metadata };
}

async function openAdvancedSettings(page: Page): Promise<void> {
  await page.locator('.side-nav [data-tab="settings"]').click();
  await page.locator('.settings-screen').waitFor();
  await page.getByRole('button', { name: 'Avançado' }).click();
  await page.locator('.backup-card').waitFor();
}

async function signedInAt(browser: Browser, email: string): Promise<Page> {
  const { page } = await freshPage(browser);
  await signInThroughPage(page, serverUrl, email, PASSWORD);
  await page.waitForURL(`${serverUrl}/`);
  await waitForConnection(page, 'connected');
  await openAdvancedSettings(page);
  return page;
}

async function chooseBackup(page: Page, text: string): Promise<void> {
  await page.locator('.backup-chooser').setInputFiles({
    name: 'gastrovia-backup.json',
    mimeType: 'application/json',
    buffer: Buffer.from(text, 'utf8'),
  });
}

describe('store backup: export with the whole history, restore into another account', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await connectBrowser();
  });
  afterAll(async () => {
    await browser.close();
  });

  it('exports 2500 orders, refuses an edited file and restores the store elsewhere', async () => {
    const origin = await ownerWithStore(serverUrl, sharedMailDir(), 'Cantina da Praça');
    await fillStore(origin.client, origin.teamId);

    // Export from the store's own terminal: the whole history, in pages.
    const exporter = await signedInAt(browser, origin.email);
    const download = exporter.waitForEvent('download');
    await exporter.getByRole('button', { name: 'Exportar backup' }).click();
    const saved = await download;
    expect(saved.suggestedFilename()).toMatch(/^gastrovia-backup-\d{8}-\d{4}\.json$/);
    const path = join(mkdtempSync(join(tmpdir(), 'gastrovia-backup-')), saved.suggestedFilename());
    await saved.saveAs(path);
    await exporter
      .getByText(
        `Salvo em ${saved.suggestedFilename()} — 3 produtos, 2 clientes e ${ORDERS} pedidos.`,
        { exact: true },
      )
      .waitFor();
    const text = await readFile(path, 'utf8');
    const file = JSON.parse(text) as {
      historicoCompleto: boolean;
      resumo: Record<string, number>;
      conteudo: { pedidos: { id: string }[]; produtos: { name: string; price: number }[] };
      loja: { id: string };
    };
    expect(file.historicoCompleto).toBe(true);
    expect(file.loja.id).toBe(origin.teamId);
    expect(file.resumo).toEqual({
      produtos: 3,
      mesas: 6,
      insumos: 2,
      clientes: 2,
      pedidos: ORDERS,
    });
    expect(new Set(file.conteudo.pedidos.map((order) => order.id)).size).toBe(ORDERS);

    // Another account's new, empty store.
    const target = await ownerWithStore(serverUrl, sharedMailDir(), 'Loja Nova');
    const restorer = await signedInAt(browser, target.email);
    const choose = restorer.getByRole('button', { name: 'Escolher arquivo' });
    await expect.poll(() => choose.isEnabled()).toBe(true);

    // A price changed by hand: refused by the fingerprint, nothing written.
    const edited = structuredClone(file);
    const burger = edited.conteudo.produtos.find((product) => product.name === 'X-Burger');
    if (!burger) throw new Error('the exported file has no X-Burger to alter');
    burger.price = 1;
    await chooseBackup(restorer, JSON.stringify(edited, null, 2));
    await restorer
      .getByRole('alert')
      .getByText(
        'O conteúdo não confere com a impressão digital: o arquivo foi alterado ou se corrompeu.',
      )
      .waitFor();
    expect(
      await must(
        target.client.from('restaurant_products').select('id').eq('team_id', target.teamId),
      ),
    ).toEqual([]);

    // The file as exported: everything comes back, under new ids.
    await chooseBackup(restorer, text);
    await restorer
      .getByText('Reposto: 3 produtos, 6 mesas, 2 insumos e 2 clientes.', { exact: true })
      .waitFor({ timeout: 20_000 });
    expect(await storeContent(target.client, target.teamId)).toEqual(
      await storeContent(origin.client, origin.teamId),
    );
    const restoredIds = await must(
      target.client.from('restaurant_products').select('id').eq('team_id', target.teamId),
    );
    const originalIds = await must(
      origin.client.from('restaurant_products').select('id').eq('team_id', origin.teamId),
    );
    expect(restoredIds.filter((row) => originalIds.some((other) => other.id === row.id))).toEqual(
      [],
    );
    // The store is no longer empty: the page offers no second restore.
    await restorer
      .getByText('Indisponível agora: restaurar exige a loja conectada e sem dados.')
      .waitFor();
    expect(await choose.isDisabled()).toBe(true);
  }, 420_000);
});
