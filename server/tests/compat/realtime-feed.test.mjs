// The change feed as the terminals use it: one store channel with the four
// store tables filtered by team, join requests for managers, seen through the
// official client against the real server and database.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  RealtimeServer,
  connect,
  sleep,
  subscribe,
  userToken,
  waitUntil,
} from './realtime-harness.mjs';

const storeTables = [
  'restaurant_orders',
  'restaurant_tables',
  'restaurant_products',
  'restaurant_stock_items',
];

function storeBindings(team) {
  const bindings = storeTables.map((table) => ({
    event: '*',
    schema: 'public',
    table,
    filter: `team_id=eq.${team}`,
  }));
  bindings.push({
    event: 'INSERT',
    schema: 'public',
    table: 'team_join_requests',
    filter: `team_id=eq.${team}`,
  });
  return bindings;
}

// The writes the terminals cause, one insert, update and delete per table.
function storeWrites(team, tag) {
  return [
    `insert into restaurant_products (team_id, name, price) values ('${team}', '${tag} burger', 12.50)`,
    `update restaurant_products set price = 13 where team_id = '${team}' and name = '${tag} burger'`,
    `delete from restaurant_products where team_id = '${team}' and name = '${tag} burger'`,
    `insert into restaurant_tables (team_id, table_number) values ('${team}', 7)`,
    `update restaurant_tables set status = 'reserved', guests = 4 where team_id = '${team}' and table_number = 7`,
    `delete from restaurant_tables where team_id = '${team}' and table_number = 7`,
    `insert into restaurant_stock_items (team_id, name, quantity) values ('${team}', '${tag} flour', 2.5)`,
    `update restaurant_stock_items set quantity = 1.25 where team_id = '${team}' and name = '${tag} flour'`,
    `delete from restaurant_stock_items where team_id = '${team}' and name = '${tag} flour'`,
    `insert into restaurant_orders (team_id, order_number, channel, customer_name, total) values ('${team}', 41, 'counter', '${tag} Ana', 20)`,
    `update restaurant_orders set status = 'ready' where team_id = '${team}' and order_number = 41`,
    `delete from restaurant_orders where team_id = '${team}' and order_number = 41`,
  ];
}

describe('realtime change feed', () => {
  const server = new RealtimeServer();
  const clients = [];
  let url;

  before(async () => {
    url = await server.start();
  });
  after(async () => {
    for (const client of clients) await client.removeAllChannels();
    await server.dispose();
  });

  function user(token) {
    const connection = connect(url, token);
    clients.push(connection.client);
    return connection;
  }

  test('inserts, updates and deletes on each store table reach that store only, with the whole payload', async () => {
    const a = server.createStore('Store A');
    const b = server.createStore('Store B');
    const atA = subscribe(
      user(userToken(a.owner)).client,
      `gastrovia-${a.team}`,
      storeBindings(a.team),
    );
    const atB = subscribe(
      user(userToken(b.owner)).client,
      `gastrovia-${b.team}`,
      storeBindings(b.team),
    );
    await Promise.all([atA.joined, atB.joined]);
    await waitUntil(() => atA.system.length >= 1, 'the subscription to be confirmed');
    assert.deepEqual(
      atA.system.map((s) => s.message),
      ['Subscribed to PostgreSQL'],
    );

    server.sql(storeWrites(a.team, 'A').join(';\n'));
    server.sql(
      `insert into team_join_requests (team_id, user_id) values ('${a.team}', '${server.addMember(b.team)}')`,
    );
    await waitUntil(() => atA.received.length >= 13, 'store A to see its 13 changes');

    const seen = atA.received.map((change) => `${change.table} ${change.eventType}`);
    assert.deepEqual(seen, [
      ...[
        'restaurant_products',
        'restaurant_tables',
        'restaurant_stock_items',
        'restaurant_orders',
      ].flatMap((table) => [`${table} INSERT`, `${table} UPDATE`, `${table} DELETE`]),
      'team_join_requests INSERT',
    ]);
    const [inserted, updated, deleted] = atA.received;
    assert.equal(inserted.schema, 'public');
    assert.equal(inserted.new.name, 'A burger');
    assert.equal(inserted.new.price, 12.5);
    assert.equal(inserted.new.is_available, true);
    assert.equal(inserted.new.team_id, a.team);
    assert.deepEqual(inserted.old, {});
    assert.equal(inserted.errors, null);
    assert.match(inserted.commit_timestamp, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    assert.equal(updated.new.price, 13);
    assert.deepEqual(updated.old, { id: inserted.new.id });
    assert.deepEqual(deleted.new, {});
    assert.deepEqual(deleted.old, { id: inserted.new.id });
    const stock = atA.received.find(
      (change) => change.table === 'restaurant_stock_items' && change.eventType === 'UPDATE',
    );
    assert.equal(stock.new.quantity, 1.25);
    const order = atA.received.find(
      (change) => change.table === 'restaurant_orders' && change.eventType === 'UPDATE',
    );
    assert.equal(order.new.status, 'ready');
    assert.equal(order.new.customer_name, 'A Ana');

    // B's own change arrives after all of A's were sent: B saw nothing of A.
    server.sql(`insert into restaurant_tables (team_id, table_number) values ('${b.team}', 1)`);
    await waitUntil(() => atB.received.length >= 1, "store B's own change");
    assert.deepEqual(
      atB.received.map((change) => change.new.team_id),
      [b.team],
    );
  });

  test('filters narrow what a channel receives', async () => {
    const store = server.createStore('Filters');
    const { client } = user(userToken(store.owner));
    const ready = subscribe(client, 'ready-orders', [
      {
        event: 'UPDATE',
        schema: 'public',
        table: 'restaurant_orders',
        filter: 'status=in.(ready,out_for_delivery)',
      },
    ]);
    const bigTables = subscribe(client, 'big-tables', [
      {
        event: 'INSERT',
        schema: 'public',
        table: 'restaurant_tables',
        filter: 'table_number=gt.10',
      },
    ]);
    await Promise.all([ready.joined, bigTables.joined]);

    server.sql(`insert into restaurant_orders (team_id, order_number, channel) values ('${store.team}', 1, 'counter');
                update restaurant_orders set status = 'preparing' where team_id = '${store.team}';
                update restaurant_orders set status = 'ready' where team_id = '${store.team}';
                insert into restaurant_tables (team_id, table_number) values ('${store.team}', 3), ('${store.team}', 12);`);
    await waitUntil(
      () => ready.received.length >= 1 && bigTables.received.length >= 1,
      'both filters to match',
    );
    await sleep(300);
    assert.deepEqual(
      ready.received.map((change) => change.new.status),
      ['ready'],
    );
    assert.deepEqual(
      bigTables.received.map((change) => change.new.table_number),
      [12],
    );
  });

  test("updates of the store's own teams row reach its members", async () => {
    const store = server.createStore('Settings');
    const other = server.createStore('Other settings');
    const binding = (team) => [
      { event: 'UPDATE', schema: 'public', table: 'teams', filter: `id=eq.${team}` },
    ];
    const own = subscribe(user(userToken(store.owner)).client, 'team', binding(store.team));
    const prying = subscribe(
      user(userToken(store.owner)).client,
      'other-team',
      binding(other.team),
    );
    await Promise.all([own.joined, prying.joined]);

    server.sql(
      `update teams set metadata = '{"tradeName": "Bar do Zé"}' where id in ('${store.team}', '${other.team}')`,
    );
    await waitUntil(() => own.received.length >= 1, 'the store row update');
    await sleep(300);
    assert.deepEqual(own.received[0].new.metadata, { tradeName: 'Bar do Zé' });
    assert.deepEqual(own.received[0].old, { id: store.team });
    assert.deepEqual(prying.received, []);
  });

  test('anonymous sockets and removed members receive nothing from store tables', async () => {
    const store = server.createStore('Members');
    const waiter = server.addMember(store.team);
    const bindings = storeBindings(store.team);
    const owner = subscribe(user(userToken(store.owner)).client, 'owner', bindings);
    const staff = subscribe(user(userToken(waiter)).client, 'waiter', bindings);
    const anonymous = subscribe(user(undefined).client, 'anonymous', bindings);
    await Promise.all([owner.joined, staff.joined, anonymous.joined]);

    server.sql(`insert into restaurant_tables (team_id, table_number) values ('${store.team}', 1)`);
    await waitUntil(
      () => owner.received.length >= 1 && staff.received.length >= 1,
      'both members to see table 1',
    );

    server.sql(`delete from team_members where user_id = '${waiter}';
                insert into restaurant_tables (team_id, table_number) values ('${store.team}', 2)`);
    await waitUntil(() => owner.received.length >= 2, 'the owner to see table 2');
    await sleep(300);
    assert.deepEqual(
      staff.received.map((change) => change.new.table_number),
      [1],
    );
    assert.deepEqual(anonymous.received, []);
  });

  test('a join with an expired token is refused with the reason', async () => {
    const store = server.createStore('Expired');
    const attempt = subscribe(
      user(userToken(store.owner, -30)).client,
      'late',
      storeBindings(store.team),
    );
    await assert.rejects(attempt.joined, /InvalidJWTToken: Token has expired \d+ seconds ago/);
  });

  test('a refreshed token keeps the subscription past the old expiry; an expired one pauses it', async () => {
    const store = server.createStore('Refresh');
    const refreshed = user(userToken(store.owner, 3));
    const lapsed = user(userToken(store.owner, 3));
    const kept = subscribe(refreshed.client, 'kept', storeBindings(store.team));
    const paused = subscribe(lapsed.client, 'paused', storeBindings(store.team));
    await Promise.all([kept.joined, paused.joined]);

    refreshed.session.token = userToken(store.owner, 3600);
    await refreshed.client.realtime.setAuth();
    await waitUntil(
      () => paused.system.some((s) => s.status === 'error'),
      'the lapsed token to be reported',
      8000,
    );
    assert.match(paused.system.at(-1).message, /Token has expired/);

    server.sql(`insert into restaurant_tables (team_id, table_number) values ('${store.team}', 5)`);
    await waitUntil(() => kept.received.length >= 1, 'the refreshed channel to see table 5');
    await sleep(300);
    assert.deepEqual(paused.received, []);
    assert.equal(kept.statuses.at(-1).status, 'SUBSCRIBED');

    lapsed.session.token = userToken(store.owner, 3600);
    await lapsed.client.realtime.setAuth();
    await waitUntil(() => paused.system.at(-1).status === 'ok', 'the lapsed channel to resume');
    server.sql(`insert into restaurant_tables (team_id, table_number) values ('${store.team}', 6)`);
    await waitUntil(() => paused.received.length >= 1, 'the resumed channel to see table 6');
    assert.equal(paused.received[0].new.table_number, 6);
  });

  test('orders made while the feed has lost its database connections all arrive, in order', async () => {
    const store = server.createStore('Outage');
    const feed = subscribe(
      user(userToken(store.owner)).client,
      'outage',
      storeBindings(store.team),
    );
    await feed.joined;
    // Every connection of the server, the feed's listener among them.
    server.sql(
      `select pg_terminate_backend(pid) from pg_stat_activity where application_name = 'gastrovia-server'`,
    );
    const numbers = Array.from({ length: 15 }, (_, i) => 201 + i);
    for (const number of numbers) {
      server.sql(
        `insert into restaurant_orders (team_id, order_number, channel, total) values ('${store.team}', ${number}, 'counter', 10)`,
      );
      await sleep(200);
    }
    await waitUntil(() => feed.received.length >= numbers.length, 'all 15 orders', 20000);
    await sleep(500);
    assert.deepEqual(
      feed.received.map((change) => change.new.order_number),
      numbers,
    );
    assert.ok(!feed.statuses.some((s) => s.status === 'CHANNEL_ERROR'));
  });

  test('after a server restart the client reconnects, rejoins and receives again', async () => {
    const store = server.createStore('Restart');
    const feed = subscribe(
      user(userToken(store.owner)).client,
      'restart',
      storeBindings(store.team),
    );
    await feed.joined;
    await server.stop();
    await waitUntil(
      () => feed.statuses.some((s) => s.status === 'CHANNEL_ERROR'),
      'the client to notice',
    );
    await server.start();
    await waitUntil(
      () => feed.statuses.at(-1).status === 'SUBSCRIBED',
      'the channel to rejoin',
      20000,
    );

    server.sql(`insert into restaurant_tables (team_id, table_number) values ('${store.team}', 9)`);
    await waitUntil(() => feed.received.length >= 1, 'the change after the restart');
    assert.equal(feed.received[0].new.table_number, 9);
  });
});
