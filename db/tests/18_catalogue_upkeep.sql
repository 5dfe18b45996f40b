-- Removing products, renaming and removing categories, removing stock items.
begin;
set local search_path = public, tap, tests;
select plan(19);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_user('outra@example.com') as stranger \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_store(:'stranger', 'Outra') as other_team \gset
select tests.create_member(:'team', 'caixa@example.com', 'cashier') as cashier \gset
select tests.create_member(:'team', 'estoquista@example.com', 'member', '["inventory", "settings"]') as stock_keeper \gset
select tests.fill_store(:'team') as ids \gset
select tests.fill_store(:'other_team') as other_ids \gset
select :'ids'::jsonb ->> 'product' as burger, :'ids'::jsonb ->> 'stock_item' as bread \gset
insert into restaurant_categories (team_id, name) values (:'team', 'Bebidas') returning id as drinks \gset
insert into restaurant_products (team_id, category_id, name, price) values (:'team', :'drinks', 'Suco', 8) returning id as juice \gset
insert into restaurant_products (team_id, name, price) values (:'team', 'Pudim', 9) returning id as pudding \gset

create function pg_temp.category_of(product uuid) returns text
language sql as $$
  select coalesce(c.name, 'Outros') from restaurant_products p left join restaurant_categories c on c.id = p.category_id where p.id = product
$$;

-- Products.
select alike(tests.attempt_as(:'cashier', format('select remover_produto(%L)', :'juice')), 'error:42501 Acesso negado%',
             'a cashier cannot remove a product');
select alike(tests.attempt_as(:'owner', format('select remover_produto(%L)', :'other_ids'::jsonb ->> 'product')),
             'error:23503 Produto não existe nesta loja.', 'nor can anyone remove another store''s product');
select is(tests.attempt_as(:'owner', format('select remover_produto(%L)', :'burger')), 'rows:1', 'the owner removes a product');
select results_eq(format('select removido_em is not null, is_available from restaurant_products where id = %L', :'burger'),
                  $$values (true, false)$$, 'it is marked removed and off sale');
select is((select count(*)::integer from restaurant_order_items where product_id = :'burger'), 1, 'past orders still point at it');
select alike(tests.attempt_as(:'cashier', format($$select create_restaurant_order(p_team_id => %L, p_channel => 'counter',
  p_items => '[{"product_id": "%s", "quantity": 1}]')$$, :'team', :'burger')), 'error:23514 %indisponível%',
  'a removed product cannot be sold');
select alike(tests.attempt_as(:'cashier', format('select set_product_availability(%L, true)', :'burger')),
             'error:23514 %restaurant_products_removed_not_available%', 'nor switched back on');

-- Categories.
select alike(tests.attempt_as(:'cashier', format($$select renomear_categoria(%L, 'Lanches', 'Sanduíches')$$, :'team')),
             'error:42501 Acesso negado%', 'a cashier cannot rename a category');
select alike(tests.attempt_as(:'owner', format($$select renomear_categoria(%L, 'Lanches', '  ')$$, :'team')),
             'error:23514 Informe o novo nome da categoria.', 'a blank name is refused');
select alike(tests.attempt_as(:'owner', format($$select renomear_categoria(%L, 'Nada', 'Algo')$$, :'team')),
             'error:23503 Categoria "Nada" não existe nesta loja.', 'an unknown category is refused');
select tests.attempt_as(:'owner', format($$select renomear_categoria(%L, 'Lanches', ' Sanduíches ')$$, :'team')) as outcome \gset
select results_eq(format($$select pg_temp.category_of(%L), exists (select from restaurant_categories where team_id = %L and name = 'Lanches')$$,
                         :'burger', :'team'),
                  $$values ('Sanduíches', false)$$, 'renaming moves the products to the trimmed new name');
select tests.attempt_as(:'owner', format($$select renomear_categoria(%L, 'Sanduíches', 'Bebidas')$$, :'team')) as outcome \gset
select results_eq(format($$select pg_temp.category_of(%L), pg_temp.category_of(%L),
                                (select count(*)::integer from restaurant_categories where team_id = %L)$$, :'burger', :'juice', :'team'),
                  $$values ('Bebidas', 'Bebidas', 1)$$, 'renaming onto an existing name merges the two categories');
select tests.attempt_as(:'owner', format($$select renomear_categoria(%L, 'Outros', 'Sobremesas')$$, :'team')) as outcome \gset
select is(pg_temp.category_of(:'pudding'), 'Sobremesas', 'renaming "Outros" gives the products without a category one');
select is(tests.attempt_as(:'owner', format($$select remover_categoria(%L, 'Bebidas')$$, :'team')), 'rows:1', 'the owner removes a category');
select results_eq(format($$select pg_temp.category_of(%L), exists (select from restaurant_categories where team_id = %L and name = 'Bebidas')$$,
                         :'juice', :'team'),
                  $$values ('Outros', false)$$, 'its products stay on the menu under "Outros"');
select is((select pg_temp.category_of((:'other_ids'::jsonb ->> 'product')::uuid)), 'Lanches', 'another store''s categories are untouched');

-- Stock items.
select alike(tests.attempt_as(:'cashier', format('delete from restaurant_stock_items where id = %L', :'bread')),
             'error:42501 Acesso negado%', 'a cashier cannot remove a stock item');
select is(tests.attempt_as(:'stock_keeper', format('delete from restaurant_stock_items where id = %L', :'bread')), 'rows:1',
          'a member with the settings tab removes one');
select is((select count(*)::integer from restaurant_product_ingredients where stock_item_id = :'bread'), 0,
          'its sheet lines go with it');

select * from finish();
rollback;
