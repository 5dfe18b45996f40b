-- Orders only move forward, finished orders never change, only managers
-- cancel, and tables free themselves when their tab is settled.
begin;
set local search_path = public, tap, tests;

select tests.create_user('dona@example.com') as owner \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_member(:'team', 'cozinha@example.com', 'kitchen') as kitchen \gset
insert into restaurant_products (id, team_id, name, price) values ('00000000-0000-4000-8000-000000000001', :'team', 'Pastel', 10);
insert into restaurant_tables (team_id, table_number) values (:'team', 1), (:'team', 2), (:'team', 3);
insert into restaurant_customers (id, team_id, name) values ('00000000-0000-4000-8000-0000000000c1', :'team', 'Carla');
insert into restaurant_loyalty_settings (team_id, ativo, pontos_por_real) values (:'team', true, 2);

create function pg_temp.new_order(team uuid, channel text, table_number integer default null, paid boolean default false,
                                  customer text default null) returns uuid
language sql as $$
  select (tests.value_as((select owner_id from teams where id = team), format(
    $q$select create_restaurant_order(p_team_id => %L, p_channel => %L, p_table_number => %s, p_customer_id => %L,
       p_items => '[{"product_id": "00000000-0000-4000-8000-000000000001", "quantity": 1}]',
       p_payment_method => %L, p_payment_status => %L)$q$,
    team, channel, coalesce(table_number::text, 'null'), customer,
    case when paid then 'Dinheiro' end, case when paid then 'paid' else 'pending' end)) ->> 'id')::uuid
$$;

create function pg_temp.move(who uuid, from_status text, to_status text, channel text default 'delivery') returns text
language plpgsql as $$
declare
  order_id uuid := pg_temp.new_order((select team_id from team_members where user_id = who), channel,
                                     case when channel = 'table' then 2 end);
begin
  update restaurant_orders set status = from_status where id = order_id;
  return tests.attempt_as(who, format('update restaurant_orders set status = %L where id = %L', to_status, order_id));
end
$$;

create temp table moves (from_status text, to_status text, channel text, expected text);
insert into moves values
  ('new', 'preparing', 'counter', 'rows:1'),
  ('preparing', 'ready', 'counter', 'rows:1'),
  ('ready', 'delivered', 'counter', 'rows:1'),
  ('ready', 'out_for_delivery', 'delivery', 'rows:1'),
  ('out_for_delivery', 'delivered', 'delivery', 'rows:1'),
  ('new', 'delivered', 'counter', 'rows:1'),
  ('ready', 'preparing', 'counter', 'error:23514 %não pode voltar%indisponível%'),
  ('out_for_delivery', 'ready', 'delivery', 'error:23514 %não pode voltar%indisponível%'),
  ('delivered', 'ready', 'counter', 'error:23514 %encerrado%indisponível%'),
  ('delivered', 'cancelled', 'counter', 'error:23514 %encerrado%indisponível%'),
  ('cancelled', 'new', 'counter', 'error:23514 %encerrado%indisponível%'),
  ('ready', 'out_for_delivery', 'counter', 'error:23514 %não é de delivery%indisponível%'),
  ('ready', 'out_for_delivery', 'table', 'error:23514 %não é de delivery%indisponível%'),
  ('new', 'sumiu', 'counter', 'error:23514 %violates check constraint%');

select plan((select count(*)::integer from moves) + 12);

select alike(pg_temp.move(:'kitchen', from_status, to_status, channel), expected,
             format('%s → %s on a %s order: %s', from_status, to_status, channel, expected))
from moves;

select alike(pg_temp.move(:'kitchen', 'preparing', 'cancelled'), 'error:42501 Acesso negado%',
             'a kitchen member cannot cancel an order');
select is(pg_temp.move(:'owner', 'preparing', 'cancelled'), 'rows:1', 'the owner cancels an order');

-- The guarded replay of a queued status change: no row back means another
-- terminal already moved the order on.
select pg_temp.new_order(:'team', 'counter') as replayed \gset
update restaurant_orders set status = 'ready' where id = :'replayed';
select is(tests.attempt_as(:'kitchen', format($$update restaurant_orders set status = 'preparing'
            where id = %L and status in ('new') returning id$$, :'replayed')), 'rows:0',
          'a guarded replay of an outdated change touches nothing');

-- Tables: occupied until every order is cancelled, or delivered and paid.
select pg_temp.new_order(:'team', 'table', 1, paid => true) as paid_order \gset
select pg_temp.new_order(:'team', 'table', 1) as unpaid_order \gset
select is((select status from restaurant_tables where team_id = :'team' and table_number = 1), 'occupied', 'orders open the table');
update restaurant_orders set status = 'delivered' where id = :'paid_order';
select is((select status from restaurant_tables where team_id = :'team' and table_number = 1), 'occupied',
          'the table stays occupied while another order is open');
update restaurant_orders set status = 'delivered' where id = :'unpaid_order';
select is((select status from restaurant_tables where team_id = :'team' and table_number = 1), 'occupied',
          'a delivered but unpaid order keeps the table');
update restaurant_orders set payment_status = 'paid', payment_method = 'Pix' where id = :'unpaid_order';
select results_eq(format($$select status, guests, opened_at from restaurant_tables where team_id = %L and table_number = 1$$, :'team'),
                  $$values ('free', 0, null::timestamptz)$$, 'paying the last delivered order frees the table');

select pg_temp.new_order(:'team', 'table', 3) as lonely \gset
select is(tests.attempt_as(:'owner', format($$update restaurant_orders set status = 'cancelled' where id = %L$$, :'lonely')), 'rows:1',
          'the only order of a table is cancelled');
select is((select status from restaurant_tables where team_id = :'team' and table_number = 3), 'free',
          'cancelling the last open order frees the table');

-- Points earned by an order go back when it is cancelled.
select pg_temp.new_order(:'team', 'counter', customer => '00000000-0000-4000-8000-0000000000c1') as loyal \gset
select is((select sum(pontos)::integer from restaurant_loyalty_ledger where customer_id = '00000000-0000-4000-8000-0000000000c1'), 20,
          'a known customer earns points');
update restaurant_orders set status = 'cancelled' where id = :'loyal';
select is((select sum(pontos)::integer from restaurant_loyalty_ledger where customer_id = '00000000-0000-4000-8000-0000000000c1'), 0,
          'cancelling the order gives the points back');

-- Reservations nobody came for end three hours after their time.
update restaurant_tables set status = 'reserved', guests = 2, reserved_for = now() - interval '4 hours'
where team_id = :'team' and table_number = 2;
select pg_temp.new_order(:'team', 'table', 1) is not null as opened \gset
select is((select status from restaurant_tables where team_id = :'team' and table_number = 2), 'free',
          'a reservation three hours past its time has ended');

select * from finish();
rollback;
