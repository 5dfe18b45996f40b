-- The cash drawer: one open session per store, cash sales counted once,
-- drops and top-ups, closing against the server's expected amount.
begin;
set local search_path = public, tap, tests;
select plan(14);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_user('outra@example.com') as stranger \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_store(:'stranger', 'Outra') as other_team \gset
select tests.create_member(:'team', 'caixa@example.com', 'cashier') as cashier \gset
insert into restaurant_products (id, team_id, name, price) values ('00000000-0000-4000-8000-000000000001', :'team', 'Prato', 20);
insert into restaurant_tables (team_id, table_number) values (:'team', 1);

create function pg_temp.sell(channel text, method text, paid boolean) returns uuid
language sql as $$
  select (tests.value_as((select user_id from team_members where role = 'cashier'), format(
    $q$select create_restaurant_order(p_team_id => (select team_id from team_members where role = 'cashier'), p_channel => %L,
       p_table_number => 1, p_items => '[{"product_id": "00000000-0000-4000-8000-000000000001", "quantity": 1}]',
       p_payment_method => %L, p_payment_status => %L)$q$,
    channel, method, case when paid then 'paid' else 'pending' end)) ->> 'id')::uuid
$$;

-- Money taken before the drawer opened is not in it.
select pg_temp.sell('counter', 'Dinheiro', true) is not null as before_opening \gset
update restaurant_orders set created_at = now() - interval '1 hour';

select tests.value_as(:'cashier', format('select abrir_caixa(%L, 100)', :'team')) as opened \gset
select is(:'opened'::jsonb - array['id', 'aberta_em'],
          '{"valor_inicial": 100.00, "vendas_em_dinheiro": 0, "suprimentos": 0, "sangrias": 0, "esperado": 100.00}',
          'a drawer opens with its float');
select :'opened'::jsonb ->> 'id' as session \gset
select alike(tests.attempt_as(:'owner', format('select abrir_caixa(%L, 0)', :'team')), 'error:23514 Já existe um caixa aberto nesta loja%',
             'a second open drawer is refused');
select alike(tests.attempt_as(:'cashier', format('select abrir_caixa(%L, -5)', :'other_team')), 'error:42501 Acesso negado%',
             'nobody opens another store''s drawer');

-- Sales: cash at the counter, card at the counter, cash on a bill, a
-- cancelled cash sale; drops and top-ups.
select pg_temp.sell('counter', 'Dinheiro', true) is not null as cash_sale \gset
select pg_temp.sell('counter', 'Pix', true) is not null as card_sale \gset
select pg_temp.sell('counter', 'Dinheiro', true) as cancelled_sale \gset
update restaurant_orders set status = 'cancelled' where id = :'cancelled_sale';
select pg_temp.sell('table', null, false) as tab_order \gset
select tests.value_as(:'cashier', format('select receber_pagamento(%L, %L, 20, %L)', :'team', jsonb_build_array(:'tab_order'), 'Dinheiro'))
  is not null as tab_paid \gset
select is(tests.attempt_as(:'cashier', format($$insert into restaurant_cash_movements (team_id, session_id, tipo, valor, motivo)
            values (%L, %L, 'sangria', 50, 'depósito'), (%L, %L, 'suprimento', 15, 'troco')$$, :'team', :'session', :'team', :'session')),
          'rows:2', 'a drop and a top-up are recorded');
select alike(tests.attempt_as(:'stranger', format($$insert into restaurant_cash_movements (team_id, session_id, tipo, valor)
               values (%L, %L, 'sangria', 5)$$, :'other_team', :'session')),
             'error:23503 Caixa não pertence a esta loja.', 'a movement cannot go into another store''s drawer');

select is(tests.value_as(:'cashier', format('select resumo_do_caixa(%L)', :'session')) - array['id', 'aberta_em'],
          '{"valor_inicial": 100.00, "vendas_em_dinheiro": 40.00, "suprimentos": 15.00, "sangrias": 50.00, "esperado": 105.00}',
          'cash sales count cash taken at the counter and on bills, once each, and not cancelled sales');
select alike(tests.attempt_as(:'stranger', format('select resumo_do_caixa(%L)', :'session')), 'error:23503 Caixa não existe nesta loja.',
             'another store cannot read the drawer');

-- Closing.
select alike(tests.attempt_as(:'cashier', format('select fechar_caixa(%L, -1, null)', :'session')),
             'error:23514 Informe o valor contado%', 'a negative count is refused');
select is(tests.value_as(:'cashier', format('select fechar_caixa(%L, 100, %L)', :'session', 'faltou troco')),
          '{"esperado_no_fechamento": 105.00, "valor_contado": 100.00, "diferenca": -5.00}',
          'closing compares the count with the server''s expected amount');
select results_eq(format($$select fechada_em is not null, valor_contado, esperado_no_fechamento, diferenca, observacao, closed_by
                          from restaurant_cash_sessions where id = %L$$, :'session'),
                  format($$values (true, 100.00, 105.00, -5.00, 'faltou troco', %L::uuid)$$, :'cashier'), 'the closing is stored');
select alike(tests.attempt_as(:'cashier', format('select fechar_caixa(%L, 100, null)', :'session')), 'error:23514 Este caixa já foi fechado.',
             'a drawer closes once');
select pg_temp.sell('counter', 'Dinheiro', true) as after_closing \gset
update restaurant_orders set created_at = now() + interval '1 minute' where id = :'after_closing';
select is(tests.value_as(:'cashier', format('select resumo_do_caixa(%L)', :'session')) ->> 'vendas_em_dinheiro', '40.00',
          'sales after closing do not change a closed session');
select is(tests.value_as(:'cashier', format('select abrir_caixa(%L, 0)', :'team')) ->> 'valor_inicial', '0.00',
          'a new drawer opens after closing, with a zero float');
select is((select count(*)::integer from restaurant_cash_sessions where team_id = :'team' and fechada_em is null), 1,
          'one drawer is open');

select * from finish();
rollback;
