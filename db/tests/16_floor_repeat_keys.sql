-- A payment or a drawer closing sent again with its key is recorded once and
-- answered with the first reply; reservations can be called off; the drawer's
-- recent closings are listed with who opened and closed them.
begin;
set local search_path = public, tap, tests;
select plan(20);

select tests.create_user('dona@example.com', 'Dora', 'Dona') as owner \gset
select tests.create_user('outra@example.com') as stranger \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_store(:'stranger', 'Outra') as other_team \gset
select tests.create_user('caixa@example.com', 'Caio', 'Caixa') as cashier \gset
select tests.add_member(:'team', :'cashier', 'cashier') is not null as added \gset
insert into restaurant_products (id, team_id, name, price) values ('00000000-0000-4000-8000-000000000001', :'team', 'Prato', 100);
select tests.value_as(:'owner', format('select definir_mesas(%L, 3)', :'team')) is not null as tables_ready \gset
select (tests.value_as(:'cashier', format(
  $q$select create_restaurant_order(p_team_id => %L, p_channel => 'table', p_table_number => 1,
     p_items => '[{"product_id": "00000000-0000-4000-8000-000000000001", "quantity": 1}]')$q$, :'team')) ->> 'id') as tab_order \gset
select jsonb_build_array(:'tab_order')::text as tab \gset
select format('select receber_pagamento(%L, %L, %%s, %%L, %%L)', :'team', :'tab') as pay \gset

-- Payments.
select is(tests.value_as(:'cashier', format(:'pay', '30', 'Pix', 'pagamento-0001')) ->> 'restante', '80.00',
          'the first call with a key records the payment (service fee included)');
select is(tests.value_as(:'cashier', format(:'pay', '30', 'Pix', 'pagamento-0001')) ->> 'restante', '80.00',
          'a repeat with the same key answers the first reply');
select is((select count(*)::integer from restaurant_bill_payments where order_id = :'tab_order'), 1,
          'and records the payment once');
select is(tests.value_as(:'cashier', format(:'pay', '30', 'Pix', 'pagamento-0002')) ->> 'restante', '50.00',
          'another key is another payment');
select is(tests.value_as(:'cashier', format('select receber_pagamento(%L, %L, 10, %L)', :'team', :'tab', 'Dinheiro')) ->> 'restante',
          '40.00', 'a call without a key is still taken, as older terminals send it');
create temp table key_refusals (amount text, method text, key text, expected text, description text);
insert into key_refusals values
  ('31', 'Pix', 'pagamento-0001', 'error:23514 Esta chave de repetição já foi usada em outro pedido de receber_pagamento.',
   'a used key with another amount'),
  ('30', 'Dinheiro', 'pagamento-0001', 'error:23514 Esta chave de repetição já foi usada%', 'a used key with another method'),
  ('5', 'Pix', 'curta', 'error:23514 Chave de repetição inválida%', 'a key too short to be unique');
select alike(tests.attempt_as(:'cashier', format(:'pay', amount, method, key)), expected, description || ' is refused')
from key_refusals;
select alike(tests.attempt_as(:'cashier', format(:'pay', '50', 'Pix', 'pagamento-0003')), 'error:23514 O valor passa%',
             'a payment above what is owed is refused');
select is(tests.value_as(:'cashier', format(:'pay', '40', 'Pix', 'pagamento-0003')) ->> 'restante', '0.00',
          'a refused call leaves its key free for the corrected call');
select is((select count(*)::integer from internal.request_replies where team_id = :'other_team'), 0,
          'keys belong to one store');

-- Closing the drawer (the payments above were taken before it opened).
update restaurant_bill_payments set created_at = now() - interval '1 hour' where team_id = :'team';
select tests.value_as(:'cashier', format('select abrir_caixa(%L, 200)', :'team')) ->> 'id' as session \gset
select format('select fechar_caixa(%L, %%s, %%L, %%L)', :'session') as close_drawer \gset
select is(tests.value_as(:'cashier', format(:'close_drawer', '190', 'faltou', 'fechamento-0001')),
          '{"esperado_no_fechamento": 200.00, "valor_contado": 190.00, "diferenca": -10.00}',
          'the drawer closes with a key');
select is(tests.value_as(:'cashier', format(:'close_drawer', '190', 'faltou', 'fechamento-0001')),
          '{"esperado_no_fechamento": 200.00, "valor_contado": 190.00, "diferenca": -10.00}',
          'a repeated closing answers the first result instead of "already closed"');
select alike(tests.attempt_as(:'cashier', format(:'close_drawer', '190', 'faltou', 'fechamento-0002')),
             'error:23514 Este caixa já foi fechado.', 'a closing with a new key is still refused');

-- Cancelling a reservation.
update restaurant_tables set status = 'reserved', guests = 4, reserved_for = now() + interval '1 hour'
where team_id = :'team' and table_number = 2;
select id as reserved_table from restaurant_tables where team_id = :'team' and table_number = 2 \gset
select id as occupied_table from restaurant_tables where team_id = :'team' and table_number = 1 \gset
select alike(tests.attempt_as(:'stranger', format('select cancelar_reserva(%L, %L)', :'team', :'reserved_table')),
             'error:42501 Acesso negado%', 'another store cannot cancel the reservation');
select is(tests.attempt_as(:'cashier', format('select cancelar_reserva(%L, %L)', :'team', :'reserved_table')), 'rows:1',
          'a member cancels a reservation');
select results_eq(format('select status, guests, reserved_for from restaurant_tables where id = %L', :'reserved_table'),
                  $$values ('free', 0, null::timestamptz)$$, 'the table is free again');
select alike(tests.attempt_as(:'cashier', format('select cancelar_reserva(%L, %L)', :'team', :'occupied_table')),
             'error:23514 A mesa 1 não está reservada.', 'an occupied table is not a reservation to cancel');

-- Recent closings.
insert into restaurant_cash_sessions (team_id, aberta_em, valor_inicial, fechada_em, valor_contado, esperado_no_fechamento, diferenca, opened_by, closed_by)
values (:'team', now() - interval '40 days', 0, now() - interval '40 days', 0, 0, 0, :'owner', :'owner');
select is((tests.value_as(:'cashier', format('select caixas_fechados(%L)', :'team')) -> 0) - array['id', 'aberta_em', 'fechada_em'],
          '{"aberta_por": "Caio Caixa", "fechada_por": "Caio Caixa", "esperado": 200.00, "contado": 190.00, "diferenca": -10.00}',
          'the drawer closed today is listed with its people and figures');
select is(jsonb_array_length(tests.value_as(:'cashier', format('select caixas_fechados(%L)', :'team'))), 1,
          'closings older than 30 days are left out');

select * from finish();
rollback;
