-- The store's operation switches: the automatic service fee switched off
-- takes the fee off new table orders and leaves the stored rate alone.
begin;
set local search_path = public, tap, tests;
select plan(4);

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

select * from finish();
rollback;
