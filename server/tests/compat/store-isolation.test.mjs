// Two real accounts, each with a store made the way the program makes one,
// reaching the store tables through the official client: every read, write
// and procedure call stays inside the caller's own store.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { activateAccount } from './auth-harness.mjs';
import { anonClient } from './support.mjs';

const url = process.env.GASTROVIA_TEST_URL;
const mailDir = process.env.GASTROVIA_TEST_MAIL_DIR;

// An activated account with a store of its own and one product in it.
async function storeOwner(label) {
  const account = await activateAccount(url, mailDir, label);
  const db = account.client;
  const team = await db.rpc('create_restaurant_team', { p_name: `Loja ${label}` });
  assert.equal(team.error, null, team.error?.message);
  const product = await db
    .from('restaurant_products')
    .insert({ team_id: team.data, name: `X-${label}`, price: 21.5 })
    .select('id')
    .single();
  assert.equal(product.error, null, product.error?.message);
  return { db, team: team.data, product: product.data.id };
}

describe('store isolation on the store tables', () => {
  let ana;
  let bia;

  before(async () => {
    ana = await storeOwner('ana');
    bia = await storeOwner('bia');
    const order = await ana.db.rpc('create_restaurant_order', {
      p_team_id: ana.team,
      p_channel: 'counter',
      p_items: [{ product_id: ana.product, quantity: 2 }],
    });
    assert.equal(order.error, null, order.error?.message);
  });

  test("reads return only the caller's own store", async () => {
    for (const table of ['teams', 'team_members', 'restaurant_products', 'restaurant_orders']) {
      const { data, error } = await bia.db.from(table).select('*');
      assert.equal(error, null, `${table}: ${error?.message}`);
      const teams = data.map((row) => row.team_id ?? row.id);
      assert.ok(
        teams.every((team) => team === bia.team),
        `${table} showed another store's rows`,
      );
    }
    const orders = await ana.db
      .from('restaurant_orders')
      .select('total, restaurant_order_items(quantity)');
    assert.deepEqual(orders.data, [{ total: 43, restaurant_order_items: [{ quantity: 2 }] }]);

    const anonymous = await anonClient().from('restaurant_products').select('id');
    assert.equal(anonymous.status, 401);
  });

  test('writes aimed at another store change nothing', async () => {
    const foreignInsert = await bia.db
      .from('restaurant_products')
      .insert({ team_id: ana.team, name: 'Intruso', price: 1 });
    assert.equal(foreignInsert.status, 403);
    assert.equal(foreignInsert.error.code, '42501');

    const renamed = await bia.db
      .from('restaurant_products')
      .update({ name: 'Trocado' })
      .eq('id', ana.product)
      .select();
    assert.deepEqual(renamed.data, []);
    const still = await ana.db
      .from('restaurant_products')
      .select('name')
      .eq('id', ana.product)
      .single();
    assert.equal(still.data.name, 'X-ana');

    const courier = await ana.db
      .from('restaurant_couriers')
      .insert({ team_id: ana.team, nome: 'Rui' })
      .select('id')
      .single();
    assert.equal(courier.error, null, courier.error?.message);
    const removed = await bia.db
      .from('restaurant_couriers')
      .delete()
      .eq('id', courier.data.id)
      .select();
    assert.deepEqual(removed.data, []);
    const kept = await ana.db.from('restaurant_couriers').select('nome');
    assert.deepEqual(kept.data, [{ nome: 'Rui' }]);
  });

  test('procedures refuse another store', async () => {
    const order = await bia.db.rpc('create_restaurant_order', {
      p_team_id: ana.team,
      p_channel: 'counter',
      p_items: [{ product_id: ana.product, quantity: 1 }],
    });
    assert.equal(order.error?.code, '42501');
    assert.match(order.error.message, /Acesso negado/);
    const count = await ana.db
      .from('restaurant_orders')
      .select('id', { count: 'exact', head: true });
    assert.equal(count.count, 1);
  });
});
