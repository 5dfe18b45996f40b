-- The public tracking answer: only the public fields, for seven days, and
-- the same null for unknown and expired codes.
begin;
set local search_path = public, tap, tests;
select plan(8);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_store(:'owner', 'Lanchonete da Ana') as team \gset
insert into restaurant_products (id, team_id, name, price) values
  ('00000000-0000-4000-8000-000000000001', :'team', 'Pastel', 8),
  ('00000000-0000-4000-8000-000000000002', :'team', 'Caldo de cana', 6);
select tests.value_as(:'owner', format($$select create_restaurant_order(p_team_id => %L, p_channel => 'delivery',
  p_items => '[{"product_id": "00000000-0000-4000-8000-000000000001", "quantity": 2},
               {"product_id": "00000000-0000-4000-8000-000000000002", "quantity": 1}]',
  p_customer_name => 'Joana', p_customer_phone => '(11) 98765-4321', p_endereco => 'Rua B, 2',
  p_payment_method => 'Pix', p_payment_status => 'paid')$$, :'team')) as tracked \gset
select :'tracked'::jsonb ->> 'tracking_code' as code \gset

select is(tests.value_as(null, format('select acompanhar_pedido(%L)', :'code')),
          jsonb_build_object('numero', 1, 'loja', 'Lanchonete da Ana', 'canal', 'delivery', 'situacao', 'new',
                             'itens', '[{"quantidade": 2, "nome": "Pastel"}, {"quantidade": 1, "nome": "Caldo de cana"}]'::jsonb,
                             'total', 22.00),
          'anyone with the code sees number, store, channel, status, items and total, and nothing else');
select is(tests.value_as(null, format('select acompanhar_pedido(%L)', ' ' || lower(:'code') || ' ')) ->> 'numero', '1',
          'the code is read without regard to case or surrounding spaces');
update teams set metadata = '{"tradeName": "Pastelaria Sol"}' where id = :'team';
update restaurant_orders set status = 'out_for_delivery' where id = (:'tracked'::jsonb ->> 'id')::uuid;
select is(tests.value_as(null, format('select acompanhar_pedido(%L)', :'code')) - array['numero', 'canal', 'itens', 'total'],
          '{"loja": "Pastelaria Sol", "situacao": "out_for_delivery"}'::jsonb, 'the trade name and the current status are shown');
select is(tests.value_as(null, $$select acompanhar_pedido('ZZZZZZZZZZZZ')$$), 'null'::jsonb, 'an unknown code answers null');
select is(tests.value_as(null, $$select acompanhar_pedido(null)$$), 'null'::jsonb, 'no code answers null');
update restaurant_orders set created_at = now() - interval '7 days 1 minute' where id = (:'tracked'::jsonb ->> 'id')::uuid;
select is(tests.value_as(null, format('select acompanhar_pedido(%L)', :'code')), 'null'::jsonb, 'an order older than seven days answers null too');
select is(tests.attempt_as(null, format('select * from restaurant_orders where tracking_code = %L', :'code')),
          'error:42501 permission denied for table restaurant_orders', 'anonymous callers cannot read orders, even by code');
select is(tests.attempt_as(null, format('select pending_join_requests(%L)', :'team')),
          'error:42501 permission denied for function pending_join_requests', 'anonymous callers cannot run other procedures');

select * from finish();
rollback;
