-- The floor and the orders: tables, couriers, delivery areas, customers,
-- loyalty, orders with their lines and the payments taken on bills.

create table public.restaurant_tables (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  table_number integer not null constraint restaurant_tables_table_number_check check (table_number >= 1),
  status text not null default 'free'
    constraint restaurant_tables_status_check check (status in ('free', 'occupied', 'reserved')),
  guests integer not null default 0 constraint restaurant_tables_guests_check check (guests >= 0),
  reserved_for timestamptz,
  opened_at timestamptz,
  constraint restaurant_tables_team_id_table_number_key unique (team_id, table_number)
);

create table public.restaurant_couriers (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  nome text not null constraint restaurant_couriers_nome_not_blank check (btrim(nome) <> ''),
  telefone text,
  ativo boolean default true
);
create index restaurant_couriers_team_id on public.restaurant_couriers (team_id, nome);

create table public.restaurant_delivery_areas (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  bairro text not null constraint restaurant_delivery_areas_bairro_not_blank check (btrim(bairro) <> ''),
  taxa numeric(12, 2) not null default 0 constraint restaurant_delivery_areas_taxa_check check (taxa >= 0),
  minutos numeric constraint restaurant_delivery_areas_minutos_check check (minutos >= 0),
  ativo boolean default true
);
-- "Centro" and "centro " are one neighbourhood: the fee lookup compares names
-- this same way, so two spellings could never both be found.
create unique index restaurant_delivery_areas_team_id_bairro_key
  on public.restaurant_delivery_areas (team_id, internal.normalize_name(bairro));

create table public.restaurant_customers (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  name text not null constraint restaurant_customers_name_not_blank check (btrim(name) <> ''),
  phone text,
  email text,
  notes text,
  created_at timestamptz not null default now()
);
create index restaurant_customers_team_name on public.restaurant_customers (team_id, name);

create table public.restaurant_loyalty_settings (
  team_id uuid primary key references public.teams (id) on delete cascade,
  ativo boolean not null default false,
  pontos_por_real numeric not null default 1
    constraint restaurant_loyalty_settings_pontos_por_real_check check (pontos_por_real >= 0),
  reais_por_ponto numeric not null default 0
    constraint restaurant_loyalty_settings_reais_por_ponto_check check (reais_por_ponto >= 0),
  minimo_para_resgatar integer not null default 0
    constraint restaurant_loyalty_settings_minimo_check check (minimo_para_resgatar >= 0),
  updated_at timestamptz not null default now()
);

-- The next order number of each store. Taking a number locks the store's row
-- until the order's transaction ends, so numbers are handed out one at a time
-- and a failed order gives its number back.
create table public.restaurant_order_counters (
  team_id uuid primary key references public.teams (id) on delete cascade,
  last_number integer not null default 0
);

create table public.restaurant_orders (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  order_number integer not null,
  channel text not null constraint restaurant_orders_channel_check check (channel in ('table', 'counter', 'delivery')),
  -- null or "casa" for the store's own orders, else the marketplace's key.
  origem text,
  origem_pedido_id text,
  customer_name text not null default '',
  customer_phone text,
  customer_id uuid references public.restaurant_customers (id) on delete set null,
  bairro text,
  endereco text,
  status text not null default 'new' constraint restaurant_orders_status_check
    check (status in ('new', 'preparing', 'ready', 'out_for_delivery', 'delivered', 'cancelled')),
  subtotal numeric(12, 2) not null default 0 constraint restaurant_orders_subtotal_check check (subtotal >= 0),
  service_fee_rate numeric not null default 0 constraint restaurant_orders_service_fee_rate_check check (service_fee_rate >= 0),
  service_fee numeric(12, 2) not null default 0 constraint restaurant_orders_service_fee_check check (service_fee >= 0),
  delivery_fee numeric(12, 2) not null default 0 constraint restaurant_orders_delivery_fee_check check (delivery_fee >= 0),
  discount numeric(12, 2) not null default 0 constraint restaurant_orders_discount_check check (discount >= 0),
  total numeric(12, 2) not null default 0 constraint restaurant_orders_total_check check (total >= 0),
  payment_method text,
  payment_status text not null default 'pending'
    constraint restaurant_orders_payment_status_check check (payment_status in ('pending', 'paid', 'refunded')),
  -- Paid at the point of sale rather than on the table's bill: such money is
  -- counted in the cash drawer from the order itself.
  paid_at_creation boolean not null default false,
  tracking_code text constraint restaurant_orders_tracking_code_key unique
    constraint restaurant_orders_tracking_code_format check (tracking_code ~ '^[A-Z0-9]{12}$'),
  created_at timestamptz not null default now(),
  courier_id uuid references public.restaurant_couriers (id) on delete set null,
  table_id uuid references public.restaurant_tables (id) on delete set null,
  created_by uuid default auth.uid(),
  client_order_id text,
  constraint restaurant_orders_team_id_order_number_key unique (team_id, order_number),
  constraint restaurant_orders_team_id_client_order_id_key unique (team_id, client_order_id)
);
create index restaurant_orders_team_created on public.restaurant_orders (team_id, created_at desc);
create index restaurant_orders_table_open on public.restaurant_orders (table_id) where table_id is not null;
create index restaurant_orders_courier on public.restaurant_orders (courier_id) where courier_id is not null;
create index restaurant_orders_customer on public.restaurant_orders (customer_id) where customer_id is not null;
-- A marketplace order is registered once per store.
create unique index restaurant_orders_external_key
  on public.restaurant_orders (team_id, origem, origem_pedido_id) where origem_pedido_id is not null;

create table public.restaurant_order_items (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  order_id uuid not null references public.restaurant_orders (id) on delete cascade,
  -- Position of the line in the order as it was taken.
  line integer not null default 1,
  product_id uuid references public.restaurant_products (id) on delete set null,
  -- The name at the time of sale: renaming or removing the product later
  -- leaves past orders as they were.
  product_name text not null,
  quantity integer not null constraint restaurant_order_items_quantity_check check (quantity > 0),
  unit_price numeric(12, 2) not null default 0 constraint restaurant_order_items_unit_price_check check (unit_price >= 0)
);
create index restaurant_order_items_order_id on public.restaurant_order_items (order_id, line);
create index restaurant_order_items_product_id on public.restaurant_order_items (product_id) where product_id is not null;

create table public.restaurant_bill_payments (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  order_id uuid not null references public.restaurant_orders (id) on delete cascade,
  valor numeric(12, 2) not null constraint restaurant_bill_payments_valor_check check (valor > 0),
  metodo text not null,
  created_at timestamptz not null default now(),
  created_by uuid default auth.uid()
);
create index restaurant_bill_payments_team_id on public.restaurant_bill_payments (team_id, created_at);
create index restaurant_bill_payments_order_id on public.restaurant_bill_payments (order_id);

-- Points earned and spent. The balance of a customer is the sum of the rows.
create table public.restaurant_loyalty_ledger (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  customer_id uuid not null references public.restaurant_customers (id) on delete cascade,
  order_id uuid references public.restaurant_orders (id) on delete set null,
  kind text not null constraint restaurant_loyalty_ledger_kind_check check (kind in ('earn', 'redeem', 'reversal')),
  pontos integer not null,
  created_at timestamptz not null default now(),
  created_by uuid default auth.uid()
);
create index restaurant_loyalty_ledger_customer on public.restaurant_loyalty_ledger (team_id, customer_id);
