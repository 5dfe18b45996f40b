-- The store's operation switches: the automatic service fee switched off
-- takes the fee off new table orders and leaves the stored rate alone;
-- "Aceitar pedido sem estoque" switched off refuses a sale the stock cannot cover.
begin;
set local search_path = public, tap, tests;
select plan(8);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_store(:'owner', 'Loja') as team \gset
insert into restaurant_products (id, team_id, name, price) values
  ('00000000-0000-4000-8000-000000000001', :'team', 'X-Burger', 40);
insert into restaurant_tables (team_id, table_number) select :'team', n from generate_series(1, 2) n;

create function pg_temp.table_order(who uuid, team uuid, table_number integer, client_id text) returns jsonb
language sql as $$
  select tests.value_as(who, format($q$select create_restaurant_order(p_team_id => %L, p_channel => 'table',
    p_items => '[{"product_id": "00000000-0000-4000-8000-000000000001", "quantity": 1}]',
    p_table_number => %s, p_client_id => %L)$q$, team, table_number, client_id))
$$;

update teams set metadata = '{"serviceFee": 12.5, "operacao": {"taxaAutomatica": false}}' where id = :'team';
select is(pg_temp.table_order(:'owner', :'team', 1, 'off') - array['id', 'order_number', 'items', 'tracking_code'],
  '{"total": 40, "subtotal": 40, "service_fee": 0, "service_fee_rate": 0, "delivery_fee": 0}'::jsonb,
  'with the automatic fee off a table order carries no service fee');

update teams set metadata = '{"serviceFee": 12.5, "operacao": {"taxaAutomatica": true}}' where id = :'team';
select is(pg_temp.table_order(:'owner', :'team', 2, 'on') ->> 'service_fee', '5.00',
  'switched on again the stored rate applies');

select is(internal.service_fee_rate('{"serviceFee": 8, "operacao": {"taxaAutomatica": "false"}}'), 8::numeric,
  'only a stored false switches the fee off, not a text that reads like one');
select is(internal.service_fee_rate('{"operacao": {}}'), 10::numeric,
  'a store without switches or rate keeps the default rate');

-- Stock: one bread per burger, two breads in stock.
insert into restaurant_stock_items (id, team_id, name, unit, quantity) values
  ('00000000-0000-4000-8000-0000000000a1', :'team', 'Pão', 'un', 2);
insert into restaurant_product_ingredients (team_id, product_id, stock_item_id, quantity) values
  (:'team', '00000000-0000-4000-8000-000000000001', '00000000-0000-4000-8000-0000000000a1', 1);
create function pg_temp.counter_order(who uuid, team uuid, quantity integer, client_id text) returns text
language sql as $$
  select tests.attempt_as(who, format($q$select create_restaurant_order(p_team_id => %L, p_channel => 'counter',
    p_items => '[{"product_id": "00000000-0000-4000-8000-000000000001", "quantity": %s}]', p_client_id => %L)$q$,
    team, quantity, client_id))
$$;

update teams set metadata = '{"operacao": {"aceitarSemEstoque": false}}' where id = :'team';
select is(pg_temp.counter_order(:'owner', :'team', 3, 'short'),
  'error:23514 Estoque insuficiente de "Pão": o pedido precisa de 3 un e há 2.',
  'switched off, a sale that needs more than the stock holds is refused');
select is((select count(*)::integer from restaurant_orders where client_order_id = 'short'), 0,
  'and nothing of it is kept');
select is(pg_temp.counter_order(:'owner', :'team', 2, 'exact'), 'rows:1', 'a sale the stock covers goes through');

update teams set metadata = '{}' where id = :'team';
select is(pg_temp.counter_order(:'owner', :'team', 1, 'never-stored'), 'rows:1',
  'a store that never stored the switch keeps selling below zero');

select * from finish();
rollback;
