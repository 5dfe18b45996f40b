-- Sample data: seeded once, counted, and removed without touching the
-- store's own rows.
begin;
set local search_path = public, tap, tests;
select plan(12);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_member(:'team', 'caixa@example.com', 'cashier') as cashier \gset

select alike(tests.attempt_as(:'cashier', format('select seed_restaurant_demo(%L)', :'team')), 'error:42501 Acesso negado%',
             'only managers seed sample data');
select is(tests.attempt_as(:'owner', format('select seed_restaurant_demo(%L)', :'team')), 'rows:1', 'the owner seeds sample data');
select is(tests.value_as(:'owner', format('select exemplo_contagem(%L)', :'team')), '{"produtos": 12, "insumos": 7, "proprios": 0}',
          'twelve sample products and seven stock items');
select is(tests.attempt_as(:'owner', format('select seed_restaurant_demo(%L)', :'team')), 'rows:1', 'seeding again runs');
select is(tests.value_as(:'owner', format('select exemplo_contagem(%L)', :'team')), '{"produtos": 12, "insumos": 7, "proprios": 0}',
          'but adds nothing');
select results_eq(format($$select count(*)::integer, count(*) filter (where not is_available)::integer from restaurant_products where team_id = %L$$, :'team'),
                  $$values (12, 1)$$, 'one sample product starts unavailable');
select ok((select count(*) from restaurant_product_costs where team_id = :'team' and custo_calculado > 0) >= 5,
          'sample products come with technical sheets that have a cost');

-- The store's own rows: a product, a product using a sample stock item, and
-- an edited sample product.
insert into restaurant_products (id, team_id, name, price) values ('00000000-0000-4000-8000-000000000001', :'team', 'Pastel da Casa', 9);
insert into restaurant_product_ingredients (team_id, product_id, stock_item_id, quantity)
select :'team', '00000000-0000-4000-8000-000000000001', id, 0.1 from restaurant_stock_items where team_id = :'team' and name = 'Muçarela';
select tests.attempt_as(:'owner', format($$update restaurant_products set price = 30 where team_id = %L and name = 'Milk-shake'$$, :'team'))
  as edited \gset
select tests.value_as(:'owner', format($$select create_restaurant_order(p_team_id => %L, p_channel => 'counter',
  p_items => jsonb_build_array(jsonb_build_object('product_id', (select id from restaurant_products where name = 'Suco Natural'), 'quantity', 1)))$$,
  :'team')) ->> 'id' as sold \gset

select is(tests.value_as(:'owner', format('select exemplo_contagem(%L)', :'team')), '{"produtos": 11, "insumos": 7, "proprios": 2}',
          'the store''s own and edited products are not sample');
select is(tests.value_as(:'owner', format('select remover_dados_de_exemplo(%L)', :'team')), '{"produtos": 11, "insumos": 6}',
          'removal takes the sample products and the stock items no own product uses');
select is(tests.rows_as(:'owner', format('select name from restaurant_products where team_id = %L order by name', :'team')),
          '[{"name": "Milk-shake"}, {"name": "Pastel da Casa"}]', 'the store''s own products stay');
select is(tests.rows_as(:'owner', format('select name from restaurant_stock_items where team_id = %L', :'team')),
          '[{"name": "Muçarela"}]', 'a sample item the store''s own recipe uses stays');
select results_eq(format($$select product_id, product_name from restaurant_order_items where order_id = %L$$, :'sold'),
                  $$values (null::uuid, 'Suco Natural')$$, 'past orders keep the removed product''s name');

select * from finish();
rollback;
