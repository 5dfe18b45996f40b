-- 2,000 orders with their table, courier and items, shaped like the store's
-- order list, for comparing the server with the same work sent straight to
-- PostgreSQL.
create table bench_tables (id uuid primary key default gen_random_uuid(), table_number int not null);
create table bench_couriers (id uuid primary key default gen_random_uuid(), nome text not null);
create table bench_orders (
  id uuid primary key default gen_random_uuid(),
  order_number int not null,
  channel text not null,
  customer_name text not null,
  status text not null,
  total numeric(12, 2) not null,
  created_at timestamptz not null,
  table_id uuid references bench_tables (id),
  courier_id uuid references bench_couriers (id)
);
create index on bench_orders (created_at desc);
create table bench_order_items (
  id uuid primary key default gen_random_uuid(),
  order_id uuid not null references bench_orders (id),
  quantity int not null,
  product_name text not null
);
create index on bench_order_items (order_id);

insert into bench_tables (table_number) select n from generate_series(1, 20) n;
insert into bench_couriers (nome) select 'Entregador ' || n from generate_series(1, 5) n;
insert into bench_orders (order_number, channel, customer_name, status, total, created_at, table_id, courier_id)
select n, case when n % 3 = 0 then 'table' else 'delivery' end, 'Cliente ' || n, 'new', n % 97 + 0.5,
       now() - n * interval '1 minute',
       case when n % 3 = 0 then (select id from bench_tables where table_number = n % 20 + 1) end,
       case when n % 3 <> 0 then (select id from bench_couriers offset n % 5 limit 1) end
from generate_series(1, 2000) n;
insert into bench_order_items (order_id, quantity, product_name)
select o.id, k, 'Produto ' || k from bench_orders o, generate_series(1, 3) k;

create function bench_order_total(p_order_number int) returns numeric
  language sql stable as $$
    select sum(i.quantity * o.total) from bench_orders o
    join bench_order_items i on i.order_id = o.id where o.order_number = p_order_number
  $$;

grant select on bench_tables, bench_couriers, bench_orders, bench_order_items to anon;
grant execute on function bench_order_total(int) to anon;

-- Planner statistics now, as a store that has been running would have them;
-- without them both sides would measure plans nobody gets in practice.
analyze bench_tables, bench_couriers, bench_orders, bench_order_items;
