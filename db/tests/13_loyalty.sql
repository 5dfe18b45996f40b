-- Point balances and redemptions.
begin;
set local search_path = public, tap, tests;
select plan(12);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_user('outra@example.com') as stranger \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_store(:'stranger', 'Outra') as other_team \gset
select tests.create_member(:'team', 'caixa@example.com', 'cashier') as cashier \gset
insert into restaurant_customers (id, team_id, name) values
  ('00000000-0000-4000-8000-0000000000c1', :'team', 'Carla'),
  ('00000000-0000-4000-8000-0000000000c2', :'team', 'Davi'),
  ('00000000-0000-4000-8000-0000000000c9', :'other_team', 'Outro');
insert into restaurant_products (id, team_id, name, price) values ('00000000-0000-4000-8000-000000000001', :'team', 'Combo', 37.90);

create function pg_temp.redeem(who uuid, team text, customer text, points text) returns text
language sql as $$ select tests.attempt_as(who, format('select resgatar_pontos(%L, %L, %s)', team, customer, points)) $$;

select alike(pg_temp.redeem(:'cashier', :'team', '00000000-0000-4000-8000-0000000000c1', '10'),
             'error:23514 O programa de fidelidade está desligado%', 'no redemption while the store has no programme');
insert into restaurant_loyalty_settings (team_id, ativo, pontos_por_real, reais_por_ponto, minimo_para_resgatar)
values (:'team', true, 1.5, 0.10, 20);
select tests.value_as(:'cashier', format($$select create_restaurant_order(p_team_id => %L, p_channel => 'counter',
  p_customer_id => '00000000-0000-4000-8000-0000000000c1', p_items => '[{"product_id": "00000000-0000-4000-8000-000000000001", "quantity": 2}]')$$,
  :'team')) is not null as ordered \gset

select is(tests.rows_as(:'cashier', format('select * from saldos_de_pontos(%L)', :'team')),
          '[{"customer_id": "00000000-0000-4000-8000-0000000000c1", "pontos": 113}]',
          'balances list customers with points (75.80 × 1.5 = 113.7 gives 113)');

create temp table redemptions (customer text, points text, expected text, description text);
insert into redemptions values
  ('00000000-0000-4000-8000-0000000000c1', '0', 'error:23514 Quantidade inválida de pontos%', 'zero points'),
  ('00000000-0000-4000-8000-0000000000c1', '2.5', 'error:23514 Quantidade inválida de pontos%', 'a fraction of a point'),
  ('00000000-0000-4000-8000-0000000000c1', '19', 'error:23514 O resgate mínimo é de 20 pontos.', 'less than the minimum'),
  ('00000000-0000-4000-8000-0000000000c1', '114', 'error:23514 Saldo insuficiente: o cliente tem 113 pontos.', 'more than the balance'),
  ('00000000-0000-4000-8000-0000000000c2', '20', 'error:23514 Saldo insuficiente: o cliente tem 0 pontos.', 'a customer without points'),
  ('00000000-0000-4000-8000-0000000000c9', '20', 'error:23503 Cliente não pertence a esta loja.', 'another store''s customer'),
  ('00000000-0000-4000-8000-0000000000ff', '20', 'error:23503 Cliente não existe nesta loja.', 'an unknown customer');
select alike(pg_temp.redeem(:'cashier', :'team', customer, points), expected, 'a redemption of ' || description || ' is refused')
from redemptions;
select is(tests.value_as(:'cashier', format('select resgatar_pontos(%L, %L, 100)', :'team', '00000000-0000-4000-8000-0000000000c1')),
          '13', 'a redemption returns the new balance');
select is(tests.rows_as(:'cashier', format('select pontos from saldos_de_pontos(%L)', :'team')), '[{"pontos": 13}]',
          'the balance shows the points spent');
select alike(pg_temp.redeem(:'stranger', :'team', '00000000-0000-4000-8000-0000000000c1', '13'), 'error:42501 Acesso negado%',
             'another store cannot spend the points');

select * from finish();
rollback;
