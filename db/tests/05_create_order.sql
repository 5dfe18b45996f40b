-- Taking orders: pricing from the menu, fees, numbering, tracking codes,
-- idempotency on the client id, refusals with the texts terminals recognise.
begin;
set local search_path = public, tap, tests;
select plan(53);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_user('estranha@example.com') as stranger \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_member(:'team', 'caixa@example.com', 'cashier') as cashier \gset
select tests.create_store(:'stranger', 'Outra') as other_team \gset

insert into restaurant_products (id, team_id, name, price) values
  ('00000000-0000-4000-8000-000000000001', :'team', 'X-Burger', 28.90),
  ('00000000-0000-4000-8000-000000000002', :'team', 'Refrigerante', 6.50),
  ('00000000-0000-4000-8000-000000000004', :'other_team', 'Alheio', 1);
insert into restaurant_products (id, team_id, name, price, is_available) values
  ('00000000-0000-4000-8000-000000000003', :'team', 'Salada', 29.90, false);
insert into restaurant_tables (team_id, table_number) select :'team', n from generate_series(1, 3) n;
update restaurant_tables set status = 'reserved', guests = 4, reserved_for = now() + interval '1 hour'
where team_id = :'team' and table_number = 2;
insert into restaurant_delivery_areas (team_id, bairro, taxa, ativo) values
  (:'team', 'São João', 7.50, null), (:'team', 'Centro', 5, false);
insert into restaurant_customers (id, team_id, name) values
  ('00000000-0000-4000-8000-0000000000c1', :'team', 'Carla'),
  ('00000000-0000-4000-8000-0000000000c2', :'other_team', 'Outro');
insert into restaurant_loyalty_settings (team_id, ativo, pontos_por_real) values (:'team', true, 1);

create function pg_temp.order_as(who uuid, args text) returns jsonb
language sql as $$ select tests.value_as(who, 'select create_restaurant_order(' || args || ')') $$;
create function pg_temp.burger(quantity text default '1') returns text
language sql as $$ select format('[{"product_id": "00000000-0000-4000-8000-000000000001", "quantity": %s}]', quantity) $$;

-- A table order: service fee on the subtotal, no tracking code.
select pg_temp.order_as(:'cashier', format($$p_team_id => %L, p_channel => 'table', p_items => %L, p_table_number => 1,
  p_customer_name => 'Mesa 01', p_client_id => 'dev-1'$$, :'team', pg_temp.burger())) as table_order \gset
select is((:'table_order'::jsonb - 'id'), '{"order_number": 1, "total": 31.79, "subtotal": 28.90, "service_fee": 2.89,
  "service_fee_rate": 10, "delivery_fee": 0, "tracking_code": null, "items": [{"name": "X-Burger", "quantity": 1}]}'::jsonb,
  'a table order is priced from the menu with the default 10% service fee');
select results_eq(format($$select status, opened_at is not null from restaurant_tables where team_id = %L and table_number = 1$$, :'team'),
                  $$values ('occupied', true)$$, 'the table opens with the first order');
select results_eq(format($$select o.channel, o.origem, o.customer_name, o.payment_status, o.client_order_id, o.created_by, t.table_number
                          from restaurant_orders o join restaurant_tables t on t.id = o.table_id where o.id = %L$$, :'table_order'::jsonb ->> 'id'),
                  format($$values ('table', 'casa', 'Mesa 01', 'pending', 'dev-1', %L::uuid, 1)$$, :'cashier'),
                  'the order keeps channel, origin, customer text, client id, author and table');
select results_eq(format($$select product_name, quantity, unit_price from restaurant_order_items where order_id = %L$$, :'table_order'::jsonb ->> 'id'),
                  $$values ('X-Burger', 1, 28.90)$$, 'each line keeps the name and unit price of the moment');

-- The same client id again: the same answer, nothing new.
select is(pg_temp.order_as(:'cashier', format($$p_team_id => %L, p_channel => 'table', p_items => %L, p_table_number => 1,
  p_client_id => 'dev-1'$$, :'team', pg_temp.burger('5'))), :'table_order'::jsonb, 'a repeated client id returns the order already made');
select is((select count(*)::integer from restaurant_orders where team_id = :'team'), 1, 'and creates nothing');

-- A reserved table opens and keeps the reservation's guests.
select pg_temp.order_as(:'cashier', format($$p_team_id => %L, p_channel => 'table', p_items => %L, p_table_number => 2,
  p_client_id => 'dev-2'$$, :'team', pg_temp.burger('2'))) as second_table \gset
select results_eq(format($$select status, guests, reserved_for from restaurant_tables where team_id = %L and table_number = 2$$, :'team'),
                  $$values ('occupied', 4, null::timestamptz)$$, 'a reserved table opens with its guests when an order arrives');
select is((:'second_table'::jsonb ->> 'order_number')::integer, 2, 'the repeat gave no number away: the next order is number 2');

-- Counter: no service fee, a tracking code, paid at the point of sale.
select pg_temp.order_as(:'cashier', format($$p_team_id => %L, p_channel => 'counter',
  p_items => '[{"product_id": "00000000-0000-4000-8000-000000000002", "quantity": 2, "price": 0.01}]',
  p_customer_name => 'Balcão', p_payment_method => 'Pix', p_payment_status => 'paid', p_client_id => 'dev-3'$$, :'team')) as counter_order \gset
select is((:'counter_order'::jsonb ->> 'total')::numeric, 13.00, 'a counter order has no service fee and ignores prices sent by the terminal');
select matches(:'counter_order'::jsonb ->> 'tracking_code', '^[ABCDEFGHJKLMNPQRSTUVWXYZ23456789]{12}$',
               'a counter order gets a 12-character code without look-alike characters');
select results_eq(format($$select payment_method, payment_status, paid_at_creation from restaurant_orders where id = %L$$,
                         :'counter_order'::jsonb ->> 'id'),
                  $$values ('Pix', 'paid', true)$$, 'an order paid at the point of sale keeps its method');
select is(pg_temp.order_as(:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => %L,
  p_payment_status => 'paid', p_client_id => 'dev-4'$$, :'team', pg_temp.burger())) ->> 'order_number', '4', 'next number');
select is((select payment_status from restaurant_orders where client_order_id = 'dev-4'), 'pending',
          'an order marked paid without a method stays pending');

-- Delivery: the neighbourhood's fee when it is served.
create temp table deliveries (bairro text, fee numeric, description text);
insert into deliveries values
  ('  sao joao ', 7.50, 'the fee of the neighbourhood, found without accents, case or spaces (null active counts as active)'),
  ('Centro', 0, 'an inactive neighbourhood costs nothing and the order still goes through'),
  ('Lapa', 0, 'an unknown neighbourhood costs nothing and the order still goes through'),
  (null, 0, 'a delivery without neighbourhood costs nothing');
select is((pg_temp.order_as(:'cashier', format($$p_team_id => %L, p_channel => 'delivery', p_items => %L, p_bairro => %L,
             p_endereco => 'Rua A, 1', p_client_id => %L$$, :'team', pg_temp.burger(), bairro, 'del-' || coalesce(bairro, '-')))
           - array['id', 'order_number', 'tracking_code', 'items']),
          jsonb_build_object('total', 28.90 + fee, 'subtotal', 28.90, 'service_fee', 0, 'service_fee_rate', 0, 'delivery_fee', fee),
          description)
from deliveries;
select results_eq($$select bairro, endereco, delivery_fee from restaurant_orders where client_order_id = 'del-  sao joao '$$,
                  $$values ('sao joao', 'Rua A, 1', 7.50)$$, 'a delivery keeps its address and fee');

-- Refusals: each names its reason with a phrase the terminals know, and
-- leaves nothing behind.
select count(*) as orders_before from restaurant_orders where team_id = :'team' \gset
select last_number as counter_before from restaurant_order_counters where team_id = :'team' \gset
create temp table refusals (who uuid, args text, expected text, description text);
insert into refusals values
  (:'cashier', format($$p_team_id => %L, p_channel => 'balcao', p_items => %L$$, :'team', pg_temp.burger()), '%Canal inválido%', 'an unknown channel'),
  (:'cashier', format($$p_team_id => %L, p_channel => null, p_items => %L$$, :'team', pg_temp.burger()), '%Canal inválido%', 'no channel'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => '[]'$$, :'team'), '%pelo menos um item%', 'no items'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => null$$, :'team'), '%pelo menos um item%', 'items missing'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => '{"product_id": "x"}'$$, :'team'), '%pelo menos um item%', 'items not a list'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => %L$$, :'team', pg_temp.burger('0')), '%Quantidade inválida%', 'quantity 0'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => %L$$, :'team', pg_temp.burger('1.5')), '%Quantidade inválida%', 'a fractional quantity'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => %L$$, :'team', pg_temp.burger('-2')), '%Quantidade inválida%', 'a negative quantity'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => %L$$, :'team', pg_temp.burger('"dois"')), '%Quantidade inválida%', 'a quantity in words'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => '[{"product_id": "abc", "quantity": 1}]'$$, :'team'),
   '%não existe nesta loja%', 'a product id that is not a UUID'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => '[{"product_id": "00000000-0000-4000-8000-0000000000ff", "quantity": 1}]'$$, :'team'),
   '%não existe nesta loja%', 'an unknown product'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => '[{"product_id": "00000000-0000-4000-8000-000000000004", "quantity": 1}]'$$, :'team'),
   '%não pertence a esta loja%', 'another store''s product'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => '[{"product_id": "00000000-0000-4000-8000-000000000003", "quantity": 1}]'$$, :'team'),
   '%Salada%indisponível%', 'an unavailable product'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'table', p_items => %L, p_table_number => 9$$, :'team', pg_temp.burger()),
   '%Mesa 9 não existe nesta loja%', 'a table the store does not have'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'table', p_items => %L$$, :'team', pg_temp.burger()),
   '%não existe nesta loja%', 'a table order without table'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => %L, p_customer_id => '00000000-0000-4000-8000-0000000000c2'$$, :'team', pg_temp.burger()),
   '%Cliente não pertence a esta loja%', 'another store''s customer'),
  (:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => %L, p_customer_id => 'fulano'$$, :'team', pg_temp.burger()),
   '%Cliente não existe nesta loja%', 'a customer id that is not a UUID'),
  (:'stranger', format($$p_team_id => %L, p_channel => 'counter', p_items => %L$$, :'team', pg_temp.burger()),
   '%Acesso negado%', 'a caller from another store'),
  (null, format($$p_team_id => %L, p_channel => 'counter', p_items => %L$$, :'team', pg_temp.burger()),
   'error:42501 permission denied%', 'an anonymous caller');
select alike(tests.attempt_as(who, 'select create_restaurant_order(' || args || ')'), 'error:' || ltrim(expected, 'error:'),
             'refused: ' || description)
from refusals;
select is((select count(*) from restaurant_orders where team_id = :'team'), :'orders_before'::bigint, 'refused orders leave no order');
select is((select last_number from restaurant_order_counters where team_id = :'team'), :'counter_before'::integer,
          'and use up no order number');

-- The device's time of taking, within bounds.
create temp table times (taken timestamptz, kept boolean, description text);
insert into times values
  (now() - interval '2 hours', true, 'an order taken offline two hours ago keeps its time'),
  (now() - interval '2 days', false, 'a time older than a day is replaced by now'),
  (now() + interval '1 hour', false, 'a time in the future is replaced by now'),
  (null, false, 'no time means now');
select is(tests.value_as(:'cashier', format($$select create_restaurant_order(p_team_id => %L, p_channel => 'counter',
            p_items => %L, p_client_id => %L, p_criado_em => %L)$$, :'team', pg_temp.burger(), 'time-' || description, taken))
          ->> 'order_number' is not null, true, 'an order with a device time is taken')
from times;
select is((select created_at from restaurant_orders where client_order_id = 'time-' || description),
          case when kept then taken else now() end, description)
from times;
select is(tests.value_as(:'cashier', format($$select created_at = now() from restaurant_orders
            where id = (%L::jsonb ->> 'id')::uuid$$,
            pg_temp.order_as(:'cashier', format($$p_team_id => %L, p_channel => 'counter', p_items => %L, p_client_id => 'bad-time',
                                                  p_criado_em => 'ontem às 3'$$, :'team', pg_temp.burger())))), 'true',
          'a time that cannot be read is replaced by now instead of refusing the order');

-- The store's own service fee, and loyalty points for a known customer.
update teams set metadata = '{"serviceFee": 12.5}' where id = :'team';
select is(pg_temp.order_as(:'cashier', format($$p_team_id => %L, p_channel => 'table', p_items => %L, p_table_number => 3,
  p_client_id => 'fee'$$, :'team', pg_temp.burger('2'))) - array['id', 'order_number', 'items'],
  '{"total": 65.03, "subtotal": 57.80, "service_fee": 7.23, "service_fee_rate": 12.5, "delivery_fee": 0, "tracking_code": null}'::jsonb,
  'the store''s service fee applies, rounded to cents');
select pg_temp.order_as(:'cashier', format($$p_team_id => %L, p_channel => 'delivery', p_items => %L, p_bairro => 'São João',
  p_customer_id => '00000000-0000-4000-8000-0000000000c1', p_customer_name => 'Delivery', p_client_id => 'loyal'$$,
  :'team', pg_temp.burger('2'))) as loyal \gset
select results_eq($$select kind, pontos from restaurant_loyalty_ledger where customer_id = '00000000-0000-4000-8000-0000000000c1'$$,
                  $$values ('earn', 57)$$, 'a known customer earns whole points on the subtotal, not on the delivery fee');
select is((select customer_name from restaurant_orders where client_order_id = 'loyal'), 'Carla',
          'a known customer names a delivery order');

-- Numbers are per store.
select is(pg_temp.order_as(:'stranger', format($$p_team_id => %L, p_channel => 'counter',
  p_items => '[{"product_id": "00000000-0000-4000-8000-000000000004", "quantity": 1}]'$$, :'other_team')) ->> 'order_number',
  '1', 'each store counts its own orders from 1');
select is((select count(distinct tracking_code)::integer from restaurant_orders where tracking_code is not null),
          (select count(*)::integer from restaurant_orders where channel <> 'table'), 'every non-table order has its own tracking code');

select * from finish();
rollback;
