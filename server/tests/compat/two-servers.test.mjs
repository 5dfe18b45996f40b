// Several servers on one PostgreSQL, as a chain or a restaurant that outgrew
// one box runs them: the first keeps the database, the second reaches it
// through GASTROVIA_DATABASE_URL. A terminal on either sees what the other
// wrote, and the sign-in limits count attempts on both together.
import assert from 'node:assert/strict';
import path from 'node:path';
import { randomUUID } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import { OwnServer } from './own-server.mjs';
import {
  RealtimeServer,
  connect,
  publishableKey,
  subscribe,
  userToken,
  waitUntil,
} from './realtime-harness.mjs';

// Both servers sit behind one reverse proxy on this machine, which names the
// client's address in X-Forwarded-For.
const limits = {
  GASTROVIA_AUTOCONFIRM: '1',
  GASTROVIA_RATE_LIMIT_SIGN_IN: '6',
  GASTROVIA_RATE_LIMIT_SIGN_IN_FAILURES: '3',
  GASTROVIA_TRUSTED_PROXIES: '127.0.0.1',
};
const password = 'segredo-forte-1';

describe('two servers on one database', () => {
  const first = new RealtimeServer();
  first.env = limits;
  let second;
  const clients = [];

  before(async () => {
    await first.start();
    const database = `host=${path.join(first.folder, 'data/pg')} port=5432 user=postgres dbname=postgres`;
    second = new OwnServer('second', { ...limits, GASTROVIA_DATABASE_URL: database });
    await second.start();
  });

  after(async () => {
    for (const client of clients) await client.removeAllChannels();
    await second?.dispose();
    await first.dispose();
  });

  test('an order taken through the first reaches a kitchen screen subscribed on the second', async () => {
    const { team, owner } = first.createStore('Cantina Duas Casas');
    const product = randomUUID();
    first.sql(`insert into restaurant_products (id, team_id, name, price)
               values ('${product}', '${team}', 'Pastel', 9.5)`);

    const kitchen = connect(second.url, userToken(owner)).client;
    clients.push(kitchen);
    const feed = subscribe(kitchen, `store-${team}`, [
      {
        event: 'INSERT',
        schema: 'public',
        table: 'restaurant_orders',
        filter: `team_id=eq.${team}`,
      },
    ]);
    await feed.joined;

    const till = connect(first.url, userToken(owner)).client;
    const { data, error } = await till.rpc('create_restaurant_order', {
      p_team_id: team,
      p_channel: 'counter',
      p_items: [{ product_id: product, quantity: 2 }],
      p_client_id: randomUUID(),
    });
    assert.equal(error, null, error?.message);

    await waitUntil(() => feed.received.length > 0, 'the order on the second server');
    assert.equal(feed.received[0].new.id, data.id);
    assert.equal(feed.received[0].new.team_id, team);
  });

  async function signIn(server, client, email, secret) {
    const response = await fetch(`${server.url}/auth/v1/token?grant_type=password`, {
      method: 'POST',
      headers: {
        apikey: publishableKey,
        'Content-Type': 'application/json',
        'X-Forwarded-For': client,
      },
      body: JSON.stringify({ email, password: secret }),
    });
    return { status: response.status, body: await response.json() };
  }

  async function account(label) {
    const email = `${label}-${randomUUID().slice(0, 8)}@example.com`;
    const response = await fetch(`${first.url}/auth/v1/signup`, {
      method: 'POST',
      headers: { apikey: publishableKey, 'Content-Type': 'application/json' },
      body: JSON.stringify({ email, password }),
    });
    assert.equal(response.status, 200);
    return email;
  }

  test("wrong passwords for one account count on both servers and lock only that account's sign-in", async () => {
    const guessed = await account('adivinhada');
    const other = await account('vizinha');
    const client = '203.0.113.7';
    const answers = [];
    for (const server of [first, second, first, second]) {
      answers.push((await signIn(server, client, guessed, 'errada-1234')).status);
    }
    assert.deepEqual(answers, [400, 400, 400, 429]);
    assert.equal((await signIn(first, client, guessed, password)).status, 429);
    assert.equal((await signIn(second, client, other, password)).status, 200);
    // Another client behind the same proxy is its own address.
    assert.equal((await signIn(second, '203.0.113.70', guessed, password)).status, 200);
  });

  test('sign-ins from one address stop at the limit whichever server they reach', async () => {
    const client = '203.0.113.8';
    const answers = [];
    for (let attempt = 0; attempt < 7; attempt += 1) {
      const server = attempt % 2 === 0 ? first : second;
      const email = `ninguem-${attempt}@example.com`;
      answers.push((await signIn(server, client, email, 'errada-1234')).status);
    }
    assert.deepEqual(answers, [400, 400, 400, 400, 400, 400, 429]);
    assert.equal(
      (await signIn(first, '203.0.113.9', 'ninguem-0@example.com', 'x1234567')).status,
      400,
    );
  });
});
