-- The menu, the stock of ingredients and the technical sheets that tie them.

create table public.restaurant_categories (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  name text not null constraint restaurant_categories_name_not_blank check (btrim(name) <> ''),
  constraint restaurant_categories_team_id_name_key unique (team_id, name)
);

create table public.restaurant_products (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  category_id uuid references public.restaurant_categories (id) on delete set null,
  name text not null constraint restaurant_products_name_not_blank check (btrim(name) <> ''),
  description text,
  price numeric(12, 2) not null default 0 constraint restaurant_products_price_check check (price >= 0),
  prep_time integer constraint restaurant_products_prep_time_check check (prep_time >= 0),
  emoji text,
  is_available boolean not null default true,
  cost_price numeric(12, 2) constraint restaurant_products_cost_price_check check (cost_price >= 0),
  sku text,
  barcode text,
  setor text,
  -- Set by the sample-data seeder; the store's own products never carry it.
  -- Editing a sample product makes it the store's own.
  exemplo boolean not null default false,
  created_at timestamptz not null default now(),
  constraint restaurant_products_team_id_id_key unique (team_id, id)
);
create index restaurant_products_team_name on public.restaurant_products (team_id, name);

create table public.restaurant_stock_items (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  name text not null constraint restaurant_stock_items_name_not_blank check (btrim(name) <> ''),
  category text,
  unit text not null default 'un',
  quantity numeric not null default 0 constraint restaurant_stock_items_quantity_check check (quantity >= 0),
  minimum numeric not null default 0 constraint restaurant_stock_items_minimum_check check (minimum >= 0),
  maximum numeric not null default 0 constraint restaurant_stock_items_maximum_check check (maximum >= 0),
  cost_price numeric(12, 4) constraint restaurant_stock_items_cost_price_check check (cost_price >= 0),
  updated_at timestamptz not null default now(),
  exemplo boolean not null default false,
  -- Entries address an item by name on the inventory screen: two items of the
  -- same name would leave the second unreachable.
  constraint restaurant_stock_items_team_id_name_key unique (team_id, name),
  constraint restaurant_stock_items_team_id_id_key unique (team_id, id)
);

create table public.restaurant_product_ingredients (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  product_id uuid not null,
  stock_item_id uuid not null,
  quantity numeric not null constraint restaurant_product_ingredients_quantity_check check (quantity > 0),
  constraint restaurant_product_ingredients_product_id_stock_item_id_key unique (product_id, stock_item_id),
  -- Both ends belong to the line's own store.
  constraint restaurant_product_ingredients_product_fkey foreign key (team_id, product_id)
    references public.restaurant_products (team_id, id) on delete cascade,
  constraint restaurant_product_ingredients_stock_item_fkey foreign key (team_id, stock_item_id)
    references public.restaurant_stock_items (team_id, id) on delete cascade
);
create index restaurant_product_ingredients_team_id on public.restaurant_product_ingredients (team_id);
create index restaurant_product_ingredients_stock_item on public.restaurant_product_ingredients (team_id, stock_item_id);

create table public.restaurant_stock_movements (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  stock_item_id uuid not null,
  movement_type text not null default 'in'
    constraint restaurant_stock_movements_type_check check (movement_type in ('in', 'out', 'adjust')),
  quantity numeric not null constraint restaurant_stock_movements_quantity_check check (quantity >= 0),
  reason text,
  created_at timestamptz not null default now(),
  created_by uuid default auth.uid(),
  constraint restaurant_stock_movements_stock_item_fkey foreign key (team_id, stock_item_id)
    references public.restaurant_stock_items (team_id, id) on delete cascade
);
create index restaurant_stock_movements_item on public.restaurant_stock_movements (team_id, stock_item_id, created_at);

-- Cost of each product with a technical sheet, computed from its lines. It
-- runs with the caller's rights, so row-level security of the tables below
-- keeps each store to its own rows.
create view public.restaurant_product_costs with (security_invoker = true) as
select
  i.product_id,
  i.team_id,
  count(*)::integer as ingredientes,
  (count(*) filter (where s.id is null or coalesce(s.cost_price, 0) = 0))::integer as ingredientes_sem_custo,
  sum(i.quantity * s.cost_price) as custo_calculado
from public.restaurant_product_ingredients i
left join public.restaurant_stock_items s on s.id = i.stock_item_id
group by i.product_id, i.team_id;
