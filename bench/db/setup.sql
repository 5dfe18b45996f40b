-- Two stores with the same menu: one takes orders through the procedure, the
-- other receives the same rows by plain inserts (the baseline). The metrics
-- store holds 100,000 orders spread over one month.
insert into auth.users (id, email) values
  ('be000000-0000-4000-8000-000000000001', 'bench@example.com'),
  ('be000000-0000-4000-8000-000000000002', 'relatorios@example.com');
insert into teams (id, name, owner_id, invite_code) values
  ('be000000-0000-4000-8000-0000000000a1', 'Procedimento', 'be000000-0000-4000-8000-000000000001', 'BENCHAAA'),
  ('be000000-0000-4000-8000-0000000000a2', 'Inserção direta', 'be000000-0000-4000-8000-000000000001', 'BENCHBBB'),
  ('be000000-0000-4000-8000-0000000000a3', 'Relatórios', 'be000000-0000-4000-8000-000000000002', 'BENCHCCC');
insert into team_members (team_id, user_id, role) values
  ('be000000-0000-4000-8000-0000000000a1', 'be000000-0000-4000-8000-000000000001', 'owner'),
  ('be000000-0000-4000-8000-0000000000a3', 'be000000-0000-4000-8000-000000000002', 'owner');
insert into restaurant_products (id, team_id, name, price) values
  ('be000000-0000-4000-8000-0000000000b1', 'be000000-0000-4000-8000-0000000000a1', 'Pastel', 9.50),
  ('be000000-0000-4000-8000-0000000000b2', 'be000000-0000-4000-8000-0000000000a1', 'Caldo de cana', 7.00),
  ('be000000-0000-4000-8000-0000000000b3', 'be000000-0000-4000-8000-0000000000a2', 'Pastel', 9.50),
  ('be000000-0000-4000-8000-0000000000b4', 'be000000-0000-4000-8000-0000000000a2', 'Caldo de cana', 7.00);
create sequence bench_baseline_numbers;
grant usage on sequence bench_baseline_numbers to service_role;

-- The month of orders for the reports, written without the audit trail (it
-- is not what is measured and would only slow the set-up).
alter table restaurant_orders disable trigger write_audit_log;
insert into restaurant_orders (team_id, order_number, channel, origem, status, total, subtotal, payment_status, payment_method, created_at)
select 'be000000-0000-4000-8000-0000000000a3', n,
       (array['table', 'counter', 'delivery'])[1 + n % 3],
       (array['casa', 'casa', 'ifood', 'rappi', null])[1 + n % 5],
       (array['new', 'preparing', 'ready', 'delivered', 'delivered', 'delivered', 'cancelled'])[1 + n % 7],
       10 + n % 90, 10 + n % 90,
       case when n % 4 = 0 then 'pending' else 'paid' end,
       (array['Dinheiro', 'Pix', 'Cartão de crédito', 'Cartão de débito', null])[1 + n % 5],
       timestamptz '2026-03-01 03:00Z' + (n * interval '26 seconds')
from generate_series(1, 100000) n;
alter table restaurant_orders enable trigger write_audit_log;
analyze;
