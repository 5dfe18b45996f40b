-- For every store table: a member reads their own store's rows; a member of
-- another store and an anonymous caller are refused every select, insert,
-- update and delete, and the other store ends exactly as it was.
begin;
set local search_path = public, tap, tests;

select tests.create_user('dona.a@example.com') as owner_a \gset
select tests.create_user('dona.b@example.com') as owner_b \gset
select tests.create_store(:'owner_a', 'Loja A') as team_a \gset
select tests.create_store(:'owner_b', 'Loja B') as team_b \gset
select tests.fill_store(:'team_a') is not null as filled_a \gset
select tests.fill_store(:'team_b') is not null as filled_b \gset
select tests.store_fingerprint(:'team_b') as fingerprint_b \gset

create temp table matrix (store_table text, team_column text, insert_columns text, insert_values text, update_column text);
insert into matrix values
  ('teams', 'id', 'name, owner_id, invite_code', format('%L, %L, %L', 'Outra', :'owner_a', 'ZZZZ2222'), 'metadata'),
  ('team_members', 'team_id', 'team_id, user_id, role', format('%L, %L, %L', :'team_b', :'owner_a', 'admin'), 'role'),
  ('team_join_requests', 'team_id', 'team_id, user_id', format('%L, %L', :'team_b', :'owner_a'), 'status'),
  ('restaurant_categories', 'team_id', 'team_id, name', format('%L, %L', :'team_b', 'Nova'), 'name'),
  ('restaurant_products', 'team_id', 'id, team_id, name, price', format('gen_random_uuid(), %L, %L, 1', :'team_b', 'Novo'), 'price'),
  ('restaurant_product_ingredients', 'team_id', 'team_id, product_id, stock_item_id, quantity',
   format('%L, gen_random_uuid(), gen_random_uuid(), 1', :'team_b'), 'quantity'),
  ('restaurant_stock_items', 'team_id', 'team_id, name, quantity', format('%L, %L, 1', :'team_b', 'Sal'), 'quantity'),
  ('restaurant_stock_movements', 'team_id', 'team_id, stock_item_id, quantity',
   format('%L, (select id from restaurant_stock_items limit 1), 1', :'team_b'), 'quantity'),
  ('restaurant_tables', 'team_id', 'team_id, table_number', format('%L, 9', :'team_b'), 'guests'),
  ('restaurant_couriers', 'team_id', 'team_id, nome', format('%L, %L', :'team_b', 'Zé'), 'nome'),
  ('restaurant_delivery_areas', 'team_id', 'team_id, bairro', format('%L, %L', :'team_b', 'Bela Vista'), 'taxa'),
  ('restaurant_customers', 'team_id', 'id, team_id, name', format('gen_random_uuid(), %L, %L', :'team_b', 'Dora'), 'name'),
  ('restaurant_loyalty_settings', 'team_id', 'team_id, ativo', format('%L, false', :'team_b'), 'ativo'),
  ('restaurant_orders', 'team_id', 'team_id, order_number, channel', format('%L, 77, %L', :'team_b', 'counter'), 'status'),
  ('restaurant_order_items', 'team_id', 'team_id, order_id, product_name, quantity',
   format('%L, (select id from restaurant_orders limit 1), %L, 1', :'team_b', 'X'), 'quantity'),
  ('restaurant_bill_payments', 'team_id', 'team_id, order_id, valor, metodo',
   format('%L, (select id from restaurant_orders limit 1), 1, %L', :'team_b', 'Pix'), 'valor'),
  ('restaurant_cash_sessions', 'team_id', 'team_id, valor_inicial', format('%L, 0', :'team_b'), 'observacao'),
  ('restaurant_cash_movements', 'team_id', 'team_id, session_id, tipo, valor',
   format('%L, (select id from restaurant_cash_sessions limit 1), %L, 1', :'team_b', 'suprimento'), 'valor'),
  ('audit_log', 'team_id', 'team_id, action, entity, entity_id', format('%L, %L, %L, %L', :'team_b', 'insert', 'x', 'y'), 'label');

-- An attempt is refused when it raises a privilege or policy error (or names
-- the foreign store row it tried to attach), or when
-- it reaches no row at all.
create function pg_temp.refused(outcome text) returns boolean
language sql as $$
  select outcome = 'rows:0' or outcome like 'error:42501%' or outcome like 'error:23503 % não pertence a esta loja.'
$$;

select plan((select count(*)::integer * 9 + 4 from matrix));

select is(tests.attempt_as(:'owner_a', format('select * from %I where %I = %L', store_table, team_column, :'team_a')),
          'rows:1', store_table || ': a member reads their own store''s row')
from matrix where store_table not in ('team_join_requests', 'audit_log');
select ok(tests.attempt_as(:'owner_a', format('select * from audit_log where team_id = %L', :'team_a')) <> 'rows:0',
          'audit_log: the owner reads their own store''s trail');
select is(tests.attempt_as(:'owner_a', format('select * from team_join_requests where team_id = %L', :'team_a')),
          'rows:0', 'team_join_requests: a store without requests shows none');

select is(tests.attempt_as(:'owner_a', format('select * from %I where %I = %L', store_table, team_column, :'team_b')),
          'rows:0', store_table || ': another store''s member sees no row')
from matrix;
select ok(pg_temp.refused(tests.attempt_as(:'owner_a',
            format('insert into %I (%s) values (%s)', store_table, insert_columns, insert_values))),
          store_table || ': another store''s member cannot insert')
from matrix;
select ok(pg_temp.refused(tests.attempt_as(:'owner_a',
            format('update %I set %I = %I where %I = %L', store_table, update_column, update_column, team_column, :'team_b'))),
          store_table || ': another store''s member cannot update')
from matrix;
select ok(pg_temp.refused(tests.attempt_as(:'owner_a', format('delete from %I where %I = %L', store_table, team_column, :'team_b'))),
          store_table || ': another store''s member cannot delete')
from matrix;

select alike(tests.attempt_as(null, format('select * from %I', store_table)), 'error:42501%',
            store_table || ': anonymous select is refused')
from matrix;
select alike(tests.attempt_as(null, format('insert into %I (%s) values (%s)', store_table, insert_columns, insert_values)),
            'error:42501%', store_table || ': anonymous insert is refused')
from matrix;
select alike(tests.attempt_as(null, format('update %I set %I = %I', store_table, update_column, update_column)),
            'error:42501%', store_table || ': anonymous update is refused')
from matrix;
select alike(tests.attempt_as(null, format('delete from %I', store_table)), 'error:42501%',
            store_table || ': anonymous delete is refused')
from matrix;

select is(tests.store_fingerprint(:'team_b'), :'fingerprint_b', 'the other store is exactly as it was');

-- Views and the remaining tables.
select is(tests.attempt_as(:'owner_a', format('select * from restaurant_product_costs where team_id = %L', :'team_b')),
          'rows:0', 'restaurant_product_costs: another store''s costs are hidden')
union all
select alike(tests.attempt_as(null, 'select * from restaurant_product_costs'), 'error:42501%',
            'restaurant_product_costs: anonymous select is refused')
union all
select alike(tests.attempt_as(null, 'select * from profiles'), 'error:42501%', 'profiles: anonymous select is refused');

select * from finish();
rollback;
