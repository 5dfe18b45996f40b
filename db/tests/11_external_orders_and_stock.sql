-- Marketplace orders as typed, the availability switch, and stock entries.
begin;
set local search_path = public, tap, tests;
select plan(21);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_user('outra@example.com') as stranger \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_store(:'stranger', 'Outra') as other_team \gset
select tests.create_member(:'team', 'caixa@example.com', 'cashier') as cashier \gset
select tests.fill_store(:'team') as ids \gset
select tests.fill_store(:'other_team') as other_ids \gset

create function pg_temp.external(who uuid, args text) returns text
language sql as $$ select tests.attempt_as(who, 'select registrar_pedido_externo(' || args || ')') $$;

select tests.value_as(:'cashier', format($$select registrar_pedido_externo(p_team_id => %L, p_origem => ' iFood ',
  p_origem_pedido_id => ' 8812 ', p_channel => 'delivery',
  p_items => '[{"name": "Pizza grande", "quantity": 1, "unit_price": 59.90}, {"name": "Guaraná", "quantity": 2, "unit_price": 0}]',
  p_customer_name => 'Rui', p_customer_phone => '11 99999-0000', p_endereco => 'Rua C, 3',
  p_delivery_fee => 7, p_discount => 10, p_total => 55.50)$$, :'team')) ->> 'id' as external_order \gset
select results_eq(format($$select origem, origem_pedido_id, channel, customer_name, subtotal, delivery_fee, discount, total, service_fee,
                                 payment_status, status, tracking_code is not null, table_id
                          from restaurant_orders where id = %L$$, :'external_order'),
                  $$values ('ifood', '8812', 'delivery', 'Rui', 59.90, 7.00, 10.00, 55.50, 0.00, 'pending', 'new', true, null::uuid)$$,
                  'a marketplace order keeps what was paid there, without repricing');
select results_eq(format($$select line, product_id, product_name, quantity, unit_price from restaurant_order_items
                          where order_id = %L order by line$$, :'external_order'),
                  $$values (1, null::uuid, 'Pizza grande', 1, 59.90), (2, null, 'Guaraná', 2, 0.00)$$,
                  'its lines are stored by name, without products');
select is((select order_number from restaurant_orders where id = :'external_order'), 1, 'it takes the store''s next number');

create temp table external_refusals (args text, expected text, description text);
insert into external_refusals values
  (format($$p_team_id => %L, p_origem => 'ifood', p_origem_pedido_id => '8812', p_channel => 'delivery',
           p_items => '[{"name": "X", "quantity": 1, "unit_price": 1}]', p_total => 1$$, :'team'),
   'error:23505 O pedido 8812 de ifood já foi registrado como #1.', 'the same marketplace order twice'),
  (format($$p_team_id => %L, p_origem => 'ifood', p_origem_pedido_id => '1', p_channel => 'table',
           p_items => '[{"name": "X", "quantity": 1, "unit_price": 1}]'$$, :'team'), 'error:23514 Canal inválido%', 'a table order'),
  (format($$p_team_id => %L, p_origem => 'ifood', p_origem_pedido_id => '2', p_channel => 'counter', p_items => '[]'$$, :'team'),
   'error:23514 %pelo menos um item%', 'no items'),
  (format($$p_team_id => %L, p_origem => 'ifood', p_origem_pedido_id => '3', p_channel => 'counter',
           p_items => '[{"name": "X", "quantity": 0, "unit_price": 1}]'$$, :'team'), 'error:23514 Quantidade inválida%', 'quantity 0'),
  (format($$p_team_id => %L, p_origem => 'ifood', p_origem_pedido_id => '4', p_channel => 'counter',
           p_items => '[{"name": "X", "quantity": 1, "unit_price": -1}]'$$, :'team'), 'error:23514 Preço inválido%', 'a negative price'),
  (format($$p_team_id => %L, p_origem => 'ifood', p_origem_pedido_id => '5', p_channel => 'counter',
           p_items => '[{"name": " ", "quantity": 1}]'$$, :'team'), 'error:23514 Informe o nome do item 1.', 'an unnamed item'),
  (format($$p_team_id => %L, p_origem => 'ifood', p_origem_pedido_id => '6', p_channel => 'counter',
           p_items => '[{"name": "X", "quantity": 1}]', p_discount => -2$$, :'team'), 'error:23514 O desconto não pode ser negativo.', 'a negative discount'),
  (format($$p_team_id => %L, p_origem => '', p_origem_pedido_id => '7', p_channel => 'counter',
           p_items => '[{"name": "X", "quantity": 1}]'$$, :'team'), 'error:23514 Informe de qual aplicativo%', 'no origin'),
  (format($$p_team_id => %L, p_origem => 'ifood', p_origem_pedido_id => '8', p_channel => 'counter',
           p_items => '[{"name": "X", "quantity": 1}]'$$, :'other_team'), 'error:42501 Acesso negado%', 'another store');
select alike(pg_temp.external(:'cashier', args), expected, 'a marketplace order is refused: ' || description) from external_refusals;
select is(tests.value_as(:'cashier', format($$select registrar_pedido_externo(p_team_id => %L, p_origem => 'rappi',
  p_origem_pedido_id => 'R1', p_channel => 'counter', p_items => '[{"name": "Açaí", "quantity": 2, "unit_price": 12.5}]')$$, :'team'))
  ->> 'order_number', '2', 'without a typed total the sum of the lines is the total');
select results_eq($$select customer_name, total from restaurant_orders where origem_pedido_id = 'R1'$$,
                  $$values ('Balcão', 25.00)$$, 'and the channel label names an order without customer');

-- Availability.
select is(tests.attempt_as(:'cashier', format('select set_product_availability(%L, false)', :'ids'::jsonb ->> 'product')), 'rows:1',
          'any member switches a product off');
select is((select is_available from restaurant_products where id = (:'ids'::jsonb ->> 'product')::uuid), false, 'the product is off');
select alike(tests.attempt_as(:'cashier', format('select set_product_availability(%L, true)', :'other_ids'::jsonb ->> 'product')),
             'error:23503 Produto não existe nesta loja.', 'another store''s product cannot be switched');

-- Stock entries.
select is(tests.value_as(:'cashier', format($$select registrar_entrada_estoque(%L, %L, 12.5, ' compra ')$$, :'team', :'ids'::jsonb ->> 'stock_item')),
          '42.5', 'an entry adds to the stored quantity and returns the new one');
select results_eq(format($$select movement_type, quantity, reason, created_by from restaurant_stock_movements
                          where stock_item_id = %L and quantity = 12.5$$, :'ids'::jsonb ->> 'stock_item'),
                  format($$values ('in', 12.5, 'compra', %L::uuid)$$, :'cashier'), 'the movement is recorded with it');
select alike(tests.attempt_as(:'cashier', format('select registrar_entrada_estoque(%L, %L, -1)', :'team', :'ids'::jsonb ->> 'stock_item')),
             'error:23514 Quantidade inválida%', 'a negative entry is refused');
select alike(tests.attempt_as(:'cashier', format('select registrar_entrada_estoque(%L, %L, 1)', :'team', :'other_ids'::jsonb ->> 'stock_item')),
             'error:23503 Item de estoque não pertence a esta loja.', 'another store''s item is refused');

select * from finish();
rollback;
