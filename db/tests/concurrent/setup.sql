-- A store for the concurrent-orders run, committed so that every pgbench
-- client sees it.
insert into auth.users (id, email) values ('0c0c0c0c-0000-4000-8000-000000000001', 'concorrencia@example.com');
insert into teams (id, name, owner_id, invite_code)
values ('0c0c0c0c-0000-4000-8000-0000000000aa', 'Loja Concorrida', '0c0c0c0c-0000-4000-8000-000000000001', 'CONCRRNC');
insert into team_members (team_id, user_id, role)
values ('0c0c0c0c-0000-4000-8000-0000000000aa', '0c0c0c0c-0000-4000-8000-000000000001', 'owner');
insert into restaurant_products (id, team_id, name, price)
values ('0c0c0c0c-0000-4000-8000-0000000000bb', '0c0c0c0c-0000-4000-8000-0000000000aa', 'Pastel', 9.50);
insert into restaurant_stock_items (id, team_id, name, quantity)
values ('0c0c0c0c-0000-4000-8000-0000000000cc', '0c0c0c0c-0000-4000-8000-0000000000aa', 'Farinha', 10);
-- Every pastel takes a quarter litre of oil: concurrent sales and
-- cancellations all move this one item.
insert into restaurant_stock_items (id, team_id, name, unit, quantity)
values ('0c0c0c0c-0000-4000-8000-0000000000dd', '0c0c0c0c-0000-4000-8000-0000000000aa', 'Óleo', 'l', 10);
insert into restaurant_product_ingredients (team_id, product_id, stock_item_id, quantity)
values ('0c0c0c0c-0000-4000-8000-0000000000aa', '0c0c0c0c-0000-4000-8000-0000000000bb', '0c0c0c0c-0000-4000-8000-0000000000dd', 0.25);

-- A second store with one large tab, for payments sent again with their
-- repeat key while the first call is still running.
insert into auth.users (id, email) values ('0c0c0c0c-0000-4000-8000-000000000002', 'contas@example.com');
insert into teams (id, name, owner_id, invite_code)
values ('0c0c0c0c-0000-4000-8000-0000000000ee', 'Loja das Contas', '0c0c0c0c-0000-4000-8000-000000000002', 'CONTASCC');
insert into team_members (team_id, user_id, role)
values ('0c0c0c0c-0000-4000-8000-0000000000ee', '0c0c0c0c-0000-4000-8000-000000000002', 'owner');
insert into restaurant_orders (id, team_id, order_number, channel, total, subtotal)
values ('0c0c0c0c-0000-4000-8000-0000000000ff', '0c0c0c0c-0000-4000-8000-0000000000ee', 1, 'counter', 10000, 10000);
