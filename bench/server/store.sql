-- One store with its owner and two products, for timing the order-taking
-- procedure the counter calls for every sale.
insert into auth.users (id, email)
values ('b0000000-0000-4000-8000-000000000001', 'bench-owner@example.com');
insert into public.teams (id, name, invite_code, owner_id)
values ('b0000000-0000-4000-8000-000000000002', 'Loja de medição', 'BENCH001',
        'b0000000-0000-4000-8000-000000000001');
insert into public.team_members (team_id, user_id, role)
values ('b0000000-0000-4000-8000-000000000002', 'b0000000-0000-4000-8000-000000000001', 'owner');
insert into public.restaurant_order_counters (team_id) values ('b0000000-0000-4000-8000-000000000002');
insert into public.restaurant_products (id, team_id, name, price) values
  ('b0000000-0000-4000-8000-000000000003', 'b0000000-0000-4000-8000-000000000002', 'X-Burger', 21.50),
  ('b0000000-0000-4000-8000-000000000004', 'b0000000-0000-4000-8000-000000000002', 'Refrigerante', 6.00);
