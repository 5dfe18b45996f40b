-- Who may write what inside one store. Every refusal is an error carrying
-- "Acesso negado" (or the standard privilege text), never a silent no-op.
begin;
set local search_path = public, tap, tests;

select tests.create_user('dona@example.com') as owner \gset
select tests.create_user('gerente@example.com') as admin \gset
select tests.create_user('caixa@example.com') as cashier \gset
select tests.create_user('garcom@example.com') as waiter \gset
select tests.create_user('cozinha@example.com') as kitchen \gset
select tests.create_user('quer.entrar@example.com') as requester \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.add_member(:'team', :'admin', 'admin') as admin_row \gset
select tests.add_member(:'team', :'cashier', 'cashier', '["orders", "cash"]') as cashier_row \gset
select tests.add_member(:'team', :'waiter', 'waiter', '["orders", "settings"]') as waiter_row \gset
select tests.add_member(:'team', :'kitchen', 'kitchen') as kitchen_row \gset
select id as owner_row from team_members where user_id = :'owner' \gset
select tests.fill_store(:'team') as ids \gset
select tests.create_user('outra@example.com') as other_owner \gset
select tests.create_store(:'other_owner', 'Outra') as other_team \gset
select tests.fill_store(:'other_team') as other_ids \gset
insert into team_join_requests (team_id, user_id) values (:'team', :'requester') returning id as request \gset
update restaurant_tables set status = 'occupied', opened_at = now() where id = (:'ids'::jsonb ->> 'table')::uuid;
insert into restaurant_tables (team_id, table_number) values (:'team', 2) returning id as free_table \gset
update restaurant_products set exemplo = true where team_id = :'team';

create temp table cases (who uuid, statement text, expected text, description text);
insert into cases values
  -- Members
  (:'cashier', format('update team_members set role = %L where id = %L', 'admin', :'kitchen_row'),
   'error:42501 Acesso negado%', 'a cashier cannot change roles'),
  (:'admin', format('update team_members set role = %L, permissions = %L where id = %L', 'waiter', '{"abas": ["orders"]}', :'kitchen_row'),
   'rows:1', 'a manager changes a member''s role and tabs'),
  (:'admin', format('update team_members set role = %L where id = %L', 'cashier', :'owner_row'),
   'error:42501 Acesso negado%dono%', 'nobody changes the owner''s row'),
  (:'admin', format('update team_members set role = %L where id = %L', 'owner', :'kitchen_row'),
   'error:42501 Acesso negado%transferência%', 'nobody is made owner by a plain update'),
  (:'admin', format('update team_members set permissions = %L where id = %L', '{"abas": ["audit"]}', :'admin_row'),
   'error:42501 Acesso negado%próprio%', 'a member cannot change their own access'),
  (:'admin', format('update team_members set permissions = %L where id = %L', '{"abas": ["cofre"]}', :'kitchen_row'),
   'error:23514 %violates check constraint%', 'tabs must be known tab keys'),
  (:'kitchen', format('delete from team_members where id = %L', :'cashier_row'),
   'error:42501 Acesso negado%', 'a kitchen member cannot remove people'),
  (:'owner', format('delete from team_members where id = %L', :'owner_row'),
   'error:42501 Acesso negado%dono%', 'the owner''s membership cannot be deleted'),
  (:'admin', format('insert into team_members (team_id, user_id, role) values (%L, %L, %L)', :'team', :'requester', 'member'),
   'error:42501 permission denied%', 'members are never inserted directly'),
  -- The store row
  (:'cashier', format('update teams set metadata = %L where id = %L', '{"tradeName": "X"}', :'team'),
   'error:42501 Acesso negado%', 'a member without the settings tab cannot change store data'),
  (:'waiter', format('update teams set metadata = %L where id = %L', '{"tradeName": "Casa", "serviceFee": 12}', :'team'),
   'rows:1', 'a member with the settings tab changes store data'),
  (:'waiter', format('update teams set invite_code = %L where id = %L', 'ABCDEFGH', :'team'),
   'error:42501 Acesso negado%', 'only managers renew the invite code'),
  (:'admin', format('update teams set invite_code = %L where id = %L', 'HGFEDCBA', :'team'),
   'rows:1', 'a manager renews the invite code'),
  (:'admin', format('update teams set owner_id = %L where id = %L', :'admin', :'team'),
   'error:42501 permission denied%', 'the owner is never changed by a plain update'),
  (:'owner', format('delete from teams where id = %L', :'team'),
   'error:42501 permission denied%', 'a store is never deleted by a plain delete'),
  -- Catalogue
  (:'cashier', format('insert into restaurant_products (id, team_id, name, price) values (gen_random_uuid(), %L, %L, 5)', :'team', 'Suco'),
   'error:42501 Acesso negado%', 'a cashier cannot add products'),
  (:'admin', format('insert into restaurant_products (id, team_id, category_id, name, price) values (gen_random_uuid(), %L, %L, %L, 5)',
                    :'team', :'ids'::jsonb ->> 'category', 'Suco'),
   'rows:1', 'a manager adds a product'),
  (:'admin', format('insert into restaurant_products (id, team_id, category_id, name, price) values (gen_random_uuid(), %L, %L, %L, 5)',
                    :'team', :'other_ids'::jsonb ->> 'category', 'Chá'),
   'error:23503 Categoria não existe nesta loja.', 'a product cannot use another store''s category'),
  (:'admin', format('insert into restaurant_products (id, team_id, name, price) values (%L, %L, %L, 1)
                     on conflict (id) do update set name = excluded.name', :'other_ids'::jsonb ->> 'product', :'team', 'Roubado'),
   'error:42501 %row-level security%', 'an upsert cannot take over another store''s product id'),
  (:'admin', format('update restaurant_products set is_available = false where team_id = %L', :'team'),
   'error:42501 permission denied%', 'availability changes only through its procedure'),
  (:'admin', format('insert into restaurant_products (id, team_id, name, price) values (gen_random_uuid(), %L, %L, -1)', :'team', 'Grátis'),
   'error:23514 %violates check constraint%', 'prices are never negative'),
  (:'admin', format('insert into restaurant_categories (team_id, name) values (%L, %L)
                     on conflict (team_id, name) do update set name = excluded.name returning id', :'team', 'Lanches'),
   'rows:1', 'a category upsert of an existing name returns its row'),
  (:'waiter', format('insert into restaurant_product_ingredients (team_id, product_id, stock_item_id, quantity) values (%L, %L, %L, 2)',
                     :'team', :'ids'::jsonb ->> 'product', :'other_ids'::jsonb ->> 'stock_item'),
   'error:42501 Acesso negado%', 'technical sheets are for managers'),
  (:'admin', format('update restaurant_product_ingredients set stock_item_id = %L where team_id = %L',
                    :'other_ids'::jsonb ->> 'stock_item', :'team'),
   'error:23503 %violates foreign key%', 'a sheet line cannot use another store''s stock item'),
  -- Stock
  (:'cashier', format('update restaurant_stock_items set quantity = 50, updated_at = now() where team_id = %L', :'team'),
   'rows:1', 'any member enters goods'),
  (:'cashier', format('update restaurant_stock_items set name = %L where team_id = %L', 'Pão velho', :'team'),
   'error:42501 Acesso negado%', 'a member without the settings tab cannot rename stock items'),
  (:'cashier', format('insert into restaurant_stock_items (team_id, name) values (%L, %L)', :'team', 'Sal'),
   'error:42501 Acesso negado%', 'a member without the settings tab cannot add stock items'),
  (:'waiter', format('insert into restaurant_stock_items (id, team_id, name, quantity, minimum, maximum) values (gen_random_uuid(), %L, %L, 1, 0, 5)', :'team', 'Sal'),
   'rows:1', 'a restore by a settings holder adds stock items'),
  (:'cashier', format('insert into restaurant_stock_movements (team_id, stock_item_id, movement_type, quantity) values (%L, %L, %L, 3)',
                      :'team', :'ids'::jsonb ->> 'stock_item', 'in'),
   'rows:1', 'any member records a stock entry'),
  (:'cashier', format('update restaurant_stock_items set quantity = -1 where team_id = %L', :'team'),
   'error:23514 %negativ%', 'a terminal never sets stock below zero (only sales may take it there)'),
  -- Loyalty, delivery areas, couriers, customers
  (:'cashier', format('insert into restaurant_loyalty_settings (team_id, ativo) values (%L, true)
                       on conflict (team_id) do update set ativo = excluded.ativo', :'team'),
   'error:42501 Acesso negado%', 'a cashier cannot change the loyalty rule'),
  (:'admin', format('insert into restaurant_loyalty_settings (team_id, ativo, pontos_por_real) values (%L, true, 2)
                     on conflict (team_id) do update set ativo = excluded.ativo, pontos_por_real = excluded.pontos_por_real', :'team'),
   'rows:1', 'a manager changes the loyalty rule'),
  (:'waiter', format('insert into restaurant_delivery_areas (team_id, bairro, taxa) values (%L, %L, 4)', :'team', 'Moema'),
   'error:42501 Acesso negado%', 'delivery areas are for managers'),
  (:'admin', format('insert into restaurant_delivery_areas (team_id, bairro, taxa) values (%L, %L, 4)', :'team', '  centro '),
   'error:23505 duplicate key value violates unique constraint%', 'a neighbourhood differing only in case and spaces is a duplicate'),
  (:'admin', format('insert into restaurant_delivery_areas (team_id, bairro, taxa) values (%L, %L, 4)', :'team', 'Jardim São Paulo'),
   'rows:1', 'a manager adds a delivery area'),
  (:'cashier', format('insert into restaurant_couriers (team_id, nome) values (%L, %L)', :'team', 'Dudu'),
   'error:42501 Acesso negado%', 'couriers need the settings tab'),
  (:'waiter', format('insert into restaurant_couriers (team_id, nome) values (%L, %L)', :'team', 'Dudu'),
   'rows:1', 'a settings holder adds a courier'),
  (:'kitchen', format('insert into restaurant_customers (id, team_id, name) values (gen_random_uuid(), %L, %L)', :'team', 'Edu'),
   'rows:1', 'any member adds a customer'),
  -- Join requests
  (:'cashier', format('update team_join_requests set status = %L where id = %L', 'rejected', :'request'),
   'rows:0', 'a non-manager does not even see the store''s requests'),
  (:'admin', format('update team_join_requests set status = %L where id = %L', 'approved', :'request'),
   'error:42501 Acesso negado%', 'approval does not happen by a plain update'),
  (:'requester', format('select * from team_join_requests where id = %L', :'request'),
   'rows:1', 'the requester reads their own request'),
  (:'admin', format('update team_join_requests set status = %L where id = %L', 'rejected', :'request'),
   'rows:1', 'a manager refuses a pending request'),
  -- Tables and orders
  (:'waiter', format('update restaurant_tables set status = %L, guests = 4, reserved_for = now() + interval ''2 hours'' where team_id = %L and table_number = 1', 'reserved', :'team'),
   'error:23514 Mesa 1 está ocupada.', 'an occupied table cannot be reserved'),
  (:'waiter', format('update restaurant_tables set status = %L, guests = 4, reserved_for = now() + interval ''2 hours'' where team_id = %L and table_number = 2', 'reserved', :'team'),
   'rows:1', 'a free table is reserved'),
  (:'waiter', format('update restaurant_tables set status = %L where team_id = %L and table_number = 2', 'free', :'team'),
   'error:42501 Acesso negado%', 'terminals do not free tables directly'),
  (:'waiter', format('update restaurant_tables set opened_at = now() where team_id = %L', :'team'),
   'error:42501 permission denied%', 'only status, guests and reservation time are writable'),
  (:'waiter', format('update restaurant_orders set total = 0 where team_id = %L', :'team'),
   'error:42501 permission denied%', 'order totals are not writable'),
  (:'waiter', format('update restaurant_orders set courier_id = %L where team_id = %L', :'other_ids'::jsonb ->> 'courier', :'team'),
   'error:23503 Entregador não existe nesta loja.', 'an order cannot get another store''s courier'),
  (:'waiter', format('delete from restaurant_orders where team_id = %L', :'team'),
   'error:42501 permission denied%', 'orders are never deleted by terminals'),
  -- Cash
  (:'cashier', format('insert into restaurant_cash_movements (team_id, session_id, tipo, valor) values (%L, %L, %L, 0)',
                      :'team', :'ids'::jsonb ->> 'cash_session', 'sangria'),
   'error:23514 %violates check constraint%', 'a cash movement is greater than zero'),
  (:'cashier', format('update restaurant_cash_sessions set valor_inicial = 0 where team_id = %L', :'team'),
   'error:42501 permission denied%', 'cash sessions change only through their procedures'),
  -- Audit trail
  (:'owner', format('delete from audit_log where team_id = %L', :'team'),
   'error:42501 permission denied%', 'not even the owner deletes audit rows');

select plan((select count(*)::integer from cases) + 8);

select alike(tests.attempt_as(who, statement), expected, description) from cases;

select is((select exemplo from restaurant_products where id = (:'ids'::jsonb ->> 'product')::uuid), true,
          'a sample product stays sample until it is edited');
select is(tests.attempt_as(:'admin', format('update restaurant_products set price = 30 where id = %L', :'ids'::jsonb ->> 'product')),
          'rows:1', 'a manager edits a sample product');
select is((select exemplo from restaurant_products where id = (:'ids'::jsonb ->> 'product')::uuid), false,
          'an edited sample product becomes the store''s own');

update restaurant_orders set courier_id = (:'ids'::jsonb ->> 'courier')::uuid where team_id = :'team';
select is(tests.attempt_as(:'waiter', format('delete from restaurant_couriers where id = %L', :'ids'::jsonb ->> 'courier')), 'rows:1',
          'a settings holder deletes a courier at once, even one taking an order');
select is((select count(*)::integer from restaurant_orders where team_id = :'team' and courier_id is null),
          (select count(*)::integer from restaurant_orders where team_id = :'team'), 'the order simply loses its courier');

update restaurant_cash_sessions set fechada_em = now() where team_id = :'team';
select throws_ok(format('update restaurant_cash_sessions set observacao = %L where team_id = %L', 'mexido', :'team'),
                 '23514', 'Este caixa já foi fechado.', 'a closed cash session never changes');
select is(tests.attempt_as(:'cashier', format('insert into restaurant_cash_movements (team_id, session_id, tipo, valor) values (%L, %L, %L, 5)',
                                              :'team', :'ids'::jsonb ->> 'cash_session', 'suprimento')),
          'error:23514 Este caixa já foi fechado.', 'no money moves in a closed session');
select throws_ok(format('delete from audit_log where team_id = %L', :'team'), '42501', null,
                 'the audit trail refuses deletes even from the database owner');

select * from finish();
rollback;
