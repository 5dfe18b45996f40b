-- Setting up tables, moving and joining tabs, and taking payment on them.
begin;
set local search_path = public, tap, tests;
select plan(35);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_user('outra@example.com') as stranger \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_store(:'stranger', 'Outra') as other_team \gset
select tests.create_member(:'team', 'garcom@example.com', 'waiter') as waiter \gset
insert into restaurant_tables (team_id, table_number) values (:'other_team', 1);
insert into restaurant_products (id, team_id, name, price) values
  ('00000000-0000-4000-8000-000000000001', :'team', 'Prato', 40),
  ('00000000-0000-4000-8000-000000000002', :'team', 'Suco', 10);

create function pg_temp.tables_now(team uuid) returns text
language sql as $$
  select string_agg(table_number || ':' || status, ' ' order by table_number) from restaurant_tables where team_id = team
$$;
create function pg_temp.table_order(team uuid, table_number integer, product text, paid boolean default false) returns uuid
language sql as $$
  select (tests.value_as((select owner_id from teams where id = team), format(
    $q$select create_restaurant_order(p_team_id => %L, p_channel => 'table', p_table_number => %s,
       p_items => '[{"product_id": "00000000-0000-4000-8000-00000000000%s", "quantity": 1}]',
       p_customer_name => %L, p_payment_method => %L, p_payment_status => %L)$q$,
    team, table_number, product, 'Mesa ' || lpad(table_number::text, 2, '0'),
    case when paid then 'Pix' end, case when paid then 'paid' else 'pending' end)) ->> 'id')::uuid
$$;
create function pg_temp.table_id(team uuid, table_number integer) returns uuid
language sql as $$ select id from restaurant_tables where team_id = team and table_number = $2 $$;

-- Setting up tables.
select is(tests.value_as(:'owner', format('select definir_mesas(%L, 4)', :'team')), '{"total": 4, "mantidas_por_estarem_ocupadas": 0}',
          'four tables are set up');
select is(pg_temp.tables_now(:'team'), '1:free 2:free 3:free 4:free', 'numbered 1 to 4, free');
select pg_temp.table_order(:'team', 4, '1') is not null as opened \gset
update restaurant_tables set status = 'reserved', guests = 2, reserved_for = now() + interval '1 hour' where team_id = :'team' and table_number = 3;
select is(tests.value_as(:'owner', format('select definir_mesas(%L, 2)', :'team')), '{"total": 3, "mantidas_por_estarem_ocupadas": 1}',
          'shrinking keeps an occupied table above the new count');
select is(pg_temp.tables_now(:'team'), '1:free 2:free 4:occupied', 'and removes the free and reserved ones');
create temp table table_refusals (who uuid, quantity text, expected text, description text);
insert into table_refusals values
  (:'owner', '201', 'error:23514 Quantidade inválida de mesas: use de 0 a 200.', 'more than 200 tables'),
  (:'owner', '-1', 'error:23514 Quantidade inválida%', 'a negative count'),
  (:'waiter', '5', 'error:42501 Acesso negado%', 'a waiter'),
  (:'stranger', '5', 'error:42501 Acesso negado%', 'another store''s owner');
select alike(tests.attempt_as(who, format('select definir_mesas(%L, %s)', :'team', quantity)), expected,
             'definir_mesas refuses ' || description)
from table_refusals;
select is(tests.value_as(:'owner', format('select definir_mesas(%L, 200)', :'team')) ->> 'total', '200', '200 tables are allowed');
select is(tests.value_as(:'owner', format('select definir_mesas(%L, 6)', :'team')) ->> 'total', '6', 'back to six');

-- Bills: what is owed, what was received.
select pg_temp.table_order(:'team', 1, '1') as first_order \gset
select pg_temp.table_order(:'team', 1, '2', paid => true) as paid_order \gset
select format('["%s", "%s"]', :'first_order', :'paid_order') as tab \gset
select is(tests.value_as(:'waiter', format('select conta_da_comanda(%L, %L)', :'team', :'tab')),
          '{"pedidos": 2, "devido": 55.00, "recebido": 11.00, "restante": 44.00}',
          'an order paid when taken counts as received on the bill');
select alike(tests.attempt_as(:'waiter', format('select conta_da_comanda(%L, %L)', :'team', '["nada"]')),
             'error:23503 Pedido não existe nesta loja.', 'a malformed order id is refused by name');
insert into restaurant_orders (team_id, order_number, channel, total) values (:'other_team', 1, 'counter', 10) returning id as foreign_order \gset
select alike(tests.attempt_as(:'waiter', format('select conta_da_comanda(%L, %L)', :'team', jsonb_build_array(:'first_order', :'foreign_order'))),
             'error:23503 Pedido não pertence a esta loja.', 'another store''s order cannot be on the bill');
select alike(tests.attempt_as(:'waiter', format('select conta_da_comanda(%L, %L)', :'team', ids)),
             'error:23514 Nenhum pedido informado%', description)
from (values ('[]', 'an empty list of orders is refused'), ('{"id": "x"}', 'orders that are not a list are refused'),
             (null, 'a missing list of orders is refused')) as cases (ids, description);

-- Payments.
create temp table payment_refusals (amount text, method text, expected text, description text);
insert into payment_refusals values
  ('0', 'Dinheiro', 'error:23514 Informe um valor maior que zero.', 'nothing'),
  ('44.01', 'Dinheiro', 'error:23514 O valor passa do que falta pagar (R$ 44,00)%', 'more than is owed'),
  ('10', 'Cheque', 'error:23514 Forma de pagamento inválida%', 'an unknown method');
select alike(tests.attempt_as(:'waiter', format('select receber_pagamento(%L, %L, %s, %L)', :'team', :'tab', amount, method)),
             expected, 'a payment of ' || description || ' is refused')
from payment_refusals;
select is(tests.value_as(:'waiter', format('select receber_pagamento(%L, %L, 30, %L)', :'team', :'tab', 'Dinheiro')),
          '{"pedidos": 2, "devido": 55.00, "recebido": 41.00, "restante": 14.00}', 'a partial payment');
select results_eq(format($$select valor, metodo from restaurant_bill_payments where order_id = %L$$, :'first_order'),
                  $$values (30.00, 'Dinheiro')$$, 'goes to the order that still owes, not to the one paid when taken');
select is((select payment_status from restaurant_orders where id = :'first_order'), 'pending', 'a partly paid order stays pending');
select is(tests.value_as(:'waiter', format('select receber_pagamento(%L, %L, 14, %L)', :'team', :'tab', 'Cartão de débito')) ->> 'restante',
          '0.00', 'the rest settles the bill');
select results_eq(format($$select payment_status, payment_method from restaurant_orders where id = %L$$, :'first_order'),
                  $$values ('paid', 'Cartão de débito')$$, 'the settled order is paid with the method that completed it');
select is(pg_temp.tables_now(:'team'), '1:occupied 2:free 3:free 4:occupied 5:free 6:free', 'a paid tab waits for its orders to be delivered');
update restaurant_orders set status = 'delivered' where id in (:'first_order', :'paid_order');
select is(pg_temp.tables_now(:'team'), '1:free 2:free 3:free 4:occupied 5:free 6:free', 'delivered and paid, the table frees itself');
select alike(tests.attempt_as(:'waiter', format('select receber_pagamento(%L, %L, 1, %L)', :'team', :'tab', 'Pix')),
             'error:23514 Esta conta já está paga.', 'a settled bill takes no more money');

-- Moving tabs.
select pg_temp.table_order(:'team', 2, '1') is not null as on_two \gset
select pg_temp.table_order(:'team', 3, '2') is not null as on_three \gset
update restaurant_tables set guests = 3 where team_id = :'team' and table_number = 2;
update restaurant_tables set guests = 2 where team_id = :'team' and table_number = 3;
select is(tests.value_as(:'waiter', format('select mover_comanda(%L, %L, %L)', :'team', pg_temp.table_id(:'team', 2), pg_temp.table_id(:'team', 5))),
          '{"operacao": "transferencia", "origem": 2, "destino": 5, "pedidos": 1, "valor": 44.00}', 'a tab moves to a free table');
select results_eq(format($$select t.table_number, o.customer_name from restaurant_orders o join restaurant_tables t on t.id = o.table_id
                          where o.team_id = %L and t.table_number = 5$$, :'team'),
                  $$values (5, 'Mesa 05')$$, 'the moved order takes the new table and its name');
select is(tests.value_as(:'waiter', format('select mover_comanda(%L, %L, %L)', :'team', pg_temp.table_id(:'team', 3), pg_temp.table_id(:'team', 5))),
          '{"operacao": "juncao", "origem": 3, "destino": 5, "pedidos": 1, "valor": 11.00}', 'onto a table with a tab, the tabs join');
select results_eq(format($$select status, guests from restaurant_tables where team_id = %L and table_number in (3, 5) order by table_number$$, :'team'),
                  $$values ('free', 0), ('occupied', 5)$$, 'the origin is free and the joined table seats everyone');
update restaurant_tables set status = 'reserved' where team_id = :'team' and table_number = 6;
create temp table move_refusals (origin integer, destination integer, expected text, description text);
insert into move_refusals values
  (5, 6, 'error:23514 Mesa 6 está reservada%', 'onto a reserved table'),
  (1, 2, 'error:23514 A mesa 1 não tem pedidos abertos%', 'from a table without open orders'),
  (5, 5, 'error:23514 Escolha uma mesa de destino diferente%', 'onto itself');
select alike(tests.attempt_as(:'waiter', format('select mover_comanda(%L, %L, %L)', :'team', pg_temp.table_id(:'team', origin),
                                                pg_temp.table_id(:'team', destination))),
             expected, 'a move is refused ' || description)
from move_refusals;
select alike(tests.attempt_as(:'waiter', format('select mover_comanda(%L, %L, %L)', :'team', pg_temp.table_id(:'team', 5),
                                                pg_temp.table_id(:'other_team', 1))),
             'error:23503 Mesa não pertence a esta loja.', 'a move is refused onto another store''s table');

select * from finish();
rollback;
