-- Sales take their technical sheets off the stock in the order's own
-- transaction; cancelling gives back what the order took.
begin;
set local search_path = public, tap, tests;
select plan(17);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_member(:'team', 'caixa@example.com', 'cashier') as cashier \gset
select tests.fill_store(:'team') as ids \gset
select :'ids'::jsonb ->> 'product' as burger, :'ids'::jsonb ->> 'stock_item' as bread \gset
insert into restaurant_stock_items (team_id, name, unit, quantity, cost_price) values (:'team', 'Queijo', 'kg', 1, 40)
returning id as cheese \gset
insert into restaurant_product_ingredients (team_id, product_id, stock_item_id, quantity) values (:'team', :'burger', :'cheese', 0.05);
insert into restaurant_products (team_id, name, price) values (:'team', 'Água', 4) returning id as water \gset

create function pg_temp.sell(who uuid, team uuid, items text, client_id text default null) returns jsonb
language sql as $$
  select tests.value_as(who, format('select create_restaurant_order(p_team_id => %L, p_channel => ''counter'', p_items => %L, p_client_id => %L)',
                                    team, items, client_id))
$$;
create function pg_temp.quantity(item uuid) returns numeric
language sql as $$ select quantity from restaurant_stock_items where id = item $$;

select pg_temp.sell(:'cashier', :'team',
  format('[{"product_id": "%s", "quantity": 2}, {"product_id": "%s", "quantity": 1}, {"product_id": "%s", "quantity": 5}]',
         :'burger', :'burger', :'water'), 'venda-1') ->> 'id' as first_order \gset
select is(pg_temp.quantity(:'bread'), 27::numeric, 'three burgers took three breads off the 30 in stock');
select is(pg_temp.quantity(:'cheese'), 0.85::numeric, 'and 0.05 kg of cheese each');
select results_eq(format($$select stock_item_id, movement_type, quantity, reason, created_by from restaurant_stock_movements
                          where order_id = %L order by quantity$$, :'first_order'),
                  format($$values (%L::uuid, 'out', 0.15, 'Pedido #1', %L::uuid), (%L::uuid, 'out', 3::numeric, 'Pedido #1', %L::uuid)$$,
                         :'cheese', :'cashier', :'bread', :'cashier'),
                  'one "out" movement per item, linked to the order, two lines of one product summed');

select pg_temp.sell(:'cashier', :'team', format('[{"product_id": "%s", "quantity": 3}]', :'burger'), 'venda-1') is not null as sold \gset
select is(pg_temp.quantity(:'bread'), 27::numeric, 'a repeated client id takes nothing more');

select pg_temp.sell(:'cashier', :'team', format('[{"product_id": "%s", "quantity": 1}]', :'water')) is not null as sold \gset
select is((select count(*)::integer from restaurant_stock_movements where order_id is not null), 2,
          'a product without a sheet moves no stock');

select pg_temp.sell(:'cashier', :'team', format('[{"product_id": "%s", "quantity": 40}]', :'burger')) ->> 'id' as big_order \gset
select isnt(:'big_order'::text, null, 'a sale larger than the stock goes through');
select is(pg_temp.quantity(:'bread'), -13::numeric, 'and leaves the item below zero, where the low-stock rule shows it');

update restaurant_products set is_available = false where id = :'water';
select alike(tests.attempt_as(:'cashier', format($$select create_restaurant_order(p_team_id => %L, p_channel => 'counter',
  p_items => '[{"product_id": "%s", "quantity": 1}, {"product_id": "%s", "quantity": 1}]')$$, :'team', :'burger', :'water')),
  'error:23514 %indisponível%', 'a refused order');
select is(pg_temp.quantity(:'bread'), -13::numeric, 'takes nothing');

-- Cancelling.
select is(tests.attempt_as(:'owner', format($$update restaurant_orders set status = 'cancelled' where id = %L$$, :'big_order')),
          'rows:1', 'the owner cancels the large order');
select is(pg_temp.quantity(:'bread'), 27::numeric, 'its breads come back');
select results_eq(format($$select movement_type, quantity, reason from restaurant_stock_movements
                          where order_id = %L and stock_item_id = %L order by movement_type$$, :'big_order', :'bread'),
                  $$values ('in', 40::numeric, 'Cancelamento do pedido #3'), ('out', 40::numeric, 'Pedido #3')$$,
                  'with an "in" movement linked to the order');

update restaurant_product_ingredients set quantity = 2 where product_id = :'burger' and stock_item_id = :'bread';
delete from restaurant_stock_items where id = :'cheese';
select is(tests.attempt_as(:'owner', format($$update restaurant_orders set status = 'cancelled' where id = %L$$, :'first_order')),
          'rows:1', 'cancelling the first order after its sheet changed and an item was removed');
select is(pg_temp.quantity(:'bread'), 30::numeric, 'gives back what the order took, not what the sheet says now');

select pg_temp.sell(:'cashier', :'team', format('[{"product_id": "%s", "quantity": 1}]', :'burger')) ->> 'id' as delivered \gset
select tests.attempt_as(:'cashier', format($$update restaurant_orders set status = 'delivered' where id = %L$$, :'delivered')) as outcome \gset
select is(pg_temp.quantity(:'bread'), 28::numeric, 'a delivered order keeps what it took');

-- The same step from a terminal writing straight to the table: the items'
-- quantities stay out of reach of other rights.
select alike(tests.attempt_as(:'cashier', format($$update restaurant_stock_movements set quantity = 0 where order_id = %L$$, :'delivered')),
             'error:42501 %', 'nobody edits a sale''s movements');
select is((select count(*)::integer from restaurant_stock_movements m join restaurant_orders o on o.id = m.order_id
           where o.team_id <> m.team_id), 0, 'every movement belongs to its order''s store');

select * from finish();
rollback;
