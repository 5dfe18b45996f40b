-- Taking an order. The server prices it from the menu (prices a terminal sends
-- are never trusted), numbers it per store without gaps, and gives counter
-- and delivery orders a public tracking code. A terminal that lost the reply
-- or replays its offline queue sends the same client id again and gets the
-- order already made: an order is never created twice.

-- What the point of sale reads back about an order: the same answer for the
-- first call and for every repeat with the same client id.
create function internal.order_result(order_id uuid) returns jsonb
language sql stable
set search_path = ''
as $$
  select jsonb_build_object(
    'id', o.id,
    'order_number', o.order_number,
    'total', o.total,
    'subtotal', o.subtotal,
    'service_fee', o.service_fee,
    'service_fee_rate', o.service_fee_rate,
    'delivery_fee', o.delivery_fee,
    'tracking_code', o.tracking_code,
    'items', (select coalesce(jsonb_agg(jsonb_build_object('name', i.product_name, 'quantity', i.quantity) order by i.line), '[]')
              from public.restaurant_order_items i where i.order_id = o.id))
  from public.restaurant_orders o
  where o.id = order_id
$$;

-- The store's service fee in percent: the settings' serviceFee, 10 when the
-- store never set one.
create function internal.service_fee_rate(metadata jsonb) returns numeric
language sql immutable
as $$
  select case
    when jsonb_typeof(metadata -> 'serviceFee') = 'number' then greatest((metadata ->> 'serviceFee')::numeric, 0)
    when (metadata ->> 'serviceFee') ~ '^\s*\d+([.,]\d+)?\s*$' then replace(btrim(metadata ->> 'serviceFee'), ',', '.')::numeric
    else 10
  end
$$;

-- The delivery fee of a neighbourhood: the active area of that name, compared
-- without accents, case or surrounding spaces; 0 when the store does not
-- serve it (the order still goes through).
create function internal.delivery_fee(team uuid, neighbourhood text) returns numeric
language sql stable
set search_path = ''
as $$
  select coalesce((
    select a.taxa from public.restaurant_delivery_areas a
    where a.team_id = team and internal.normalize_name(a.bairro) = internal.normalize_name(neighbourhood)
      and a.ativo is distinct from false), 0)
$$;

create function internal.is_uuid(value text) returns boolean
language sql immutable
as $$
  select value ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
$$;

-- The next order number of a store. The counter row stays locked until the
-- caller's transaction ends, which serialises order creation per store.
create function internal.lock_order_counter(team uuid) returns void
language plpgsql
set search_path = ''
as $$
begin
  perform from public.restaurant_order_counters c where c.team_id = team for update;
  if not found then
    -- A store made before counters existed continues from its last number.
    insert into public.restaurant_order_counters (team_id, last_number)
    values (team, coalesce((select max(o.order_number) from public.restaurant_orders o where o.team_id = team), 0))
    on conflict (team_id) do nothing;
    perform from public.restaurant_order_counters c where c.team_id = team for update;
  end if;
end
$$;

create function internal.take_order_number(team uuid) returns integer
language sql
set search_path = ''
as $$
  update public.restaurant_order_counters c set last_number = c.last_number + 1
  where c.team_id = team
  returning c.last_number
$$;

-- The moment an order was taken: the device's time when it lies within the
-- last 24 hours and not in the future (an order replayed from an offline
-- queue keeps its real time in reports, cash and tracking), else now. A time
-- the server cannot read is ignored rather than refused: refusing would
-- leave the order stuck in the device's queue.
create function internal.order_time(taken_at text) returns timestamptz
language plpgsql stable
as $$
declare
  device_time timestamptz;
begin
  if nullif(btrim(taken_at), '') is null then
    return now();
  end if;
  begin
    device_time := taken_at::timestamptz;
  exception when others then
    return now();
  end;
  return case when device_time between now() - interval '24 hours' and now() then device_time else now() end;
end
$$;

-- A line's quantity as sent: a whole number from 1 to 9999.
create function internal.line_quantity(raw_quantity text, line_number integer) returns integer
language plpgsql immutable
as $$
begin
  if raw_quantity is null or raw_quantity !~ '^\s*\d+(\.0+)?\s*$' or raw_quantity::numeric not between 1 and 9999 then
    raise exception 'Quantidade inválida no item %: use um número inteiro a partir de 1.', line_number
      using errcode = 'check_violation';
  end if;
  return raw_quantity::numeric;
end
$$;

create type internal.order_line as (
  line integer,
  product_id uuid,
  product_name text,
  quantity integer,
  unit_price numeric
);

-- The lines of an order, checked and priced: one per requested line, in the
-- order given. Raises with the rejection texts the terminals recognise.
create function internal.priced_lines(team uuid, items jsonb) returns setof internal.order_line
language plpgsql stable
set search_path = ''
as $$
declare
  item jsonb;
  line_number integer := 0;
  priced internal.order_line;
  raw_id text;
  quantity integer;
  product public.restaurant_products;
begin
  perform internal.require_nonempty_array(items, 'O pedido precisa de pelo menos um item.');
  for item in select value from jsonb_array_elements(items) loop
    line_number := line_number + 1;
    raw_id := case when jsonb_typeof(item) = 'object' then item ->> 'product_id' end;
    quantity := internal.line_quantity(case when jsonb_typeof(item) = 'object' then item ->> 'quantity' end, line_number);
    product := null;
    if internal.is_uuid(raw_id) then
      select * into product from public.restaurant_products p where p.id = raw_id::uuid;
    end if;
    perform internal.require_store_row(product.team_id, team, format('Produto do item %s', line_number));
    if not product.is_available then
      raise exception 'Produto "%" está indisponível.', product.name using errcode = 'check_violation';
    end if;
    priced := (line_number, product.id, product.name, quantity, product.price);
    return next priced;
  end loop;
end
$$;

-- The table a table order is for, locked while its state changes.
create function internal.order_table(team uuid, table_number integer) returns public.restaurant_tables
language plpgsql
set search_path = ''
as $$
declare
  dining_table public.restaurant_tables;
begin
  select * into dining_table from public.restaurant_tables t
  where t.team_id = team and t.table_number = order_table.table_number
  for update;
  if dining_table.id is null then
    raise exception 'Mesa % não existe nesta loja.', coalesce(table_number::text, 'sem número')
      using errcode = 'foreign_key_violation';
  end if;
  return dining_table;
end
$$;

-- The customer an order names, by the id text the terminal sent (null when
-- it sent none).
create function internal.order_customer(team uuid, raw_id text) returns public.restaurant_customers
language plpgsql stable
set search_path = ''
as $$
declare
  customer public.restaurant_customers;
begin
  if nullif(btrim(raw_id), '') is null then
    return customer;
  end if;
  if internal.is_uuid(btrim(raw_id)) then
    select * into customer from public.restaurant_customers c where c.id = btrim(raw_id)::uuid;
  end if;
  perform internal.require_store_row(customer.team_id, team, 'Cliente');
  return customer;
end
$$;

-- Points come from what was consumed: the subtotal, without service or
-- delivery fees, in whole points, while the store's programme is on.
create function internal.earn_points(team uuid, customer_id uuid, order_id uuid, subtotal numeric) returns void
language sql
set search_path = ''
as $$
  insert into public.restaurant_loyalty_ledger (team_id, customer_id, order_id, kind, pontos)
  select team, customer_id, order_id, 'earn', floor(subtotal * s.pontos_por_real)
  from public.restaurant_loyalty_settings s
  where s.team_id = team and s.ativo and floor(subtotal * s.pontos_por_real) > 0
$$;

-- The order a terminal already made with this client id, if any.
create function internal.order_of_client(team uuid, client_id text) returns uuid
language sql stable
set search_path = ''
as $$
  select o.id from public.restaurant_orders o where o.team_id = team and o.client_order_id = client_id
$$;

create function public.create_restaurant_order(
  p_team_id uuid,
  p_channel text,
  p_items jsonb,
  p_table_number integer default null,
  p_customer_name text default null,
  p_customer_id text default null,
  p_payment_method text default null,
  p_payment_status text default null,
  p_client_id text default null,
  p_bairro text default null,
  p_endereco text default null,
  p_customer_phone text default null,
  p_criado_em text default null
) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  client_id text := nullif(p_client_id, '');
  existing uuid;
  store public.teams;
  dining_table public.restaurant_tables;
  customer public.restaurant_customers;
  method text := nullif(btrim(p_payment_method), '');
  subtotal numeric;
  rate numeric := 0;
  service_fee numeric := 0;
  delivery_fee numeric := 0;
  order_id uuid;
  lines internal.order_line[];
begin
  perform internal.require_member(p_team_id);
  existing := internal.order_of_client(p_team_id, client_id);
  if existing is not null then
    return internal.order_result(existing);
  end if;

  if p_channel is null or p_channel not in ('table', 'counter', 'delivery') then
    raise exception 'Canal inválido: use mesa, balcão ou delivery.' using errcode = 'check_violation';
  end if;
  lines := array(select internal.priced_lines(p_team_id, p_items));

  if p_channel = 'table' then
    dining_table := internal.order_table(p_team_id, p_table_number);
  end if;
  customer := internal.order_customer(p_team_id, p_customer_id);

  select * into store from public.teams t where t.id = p_team_id;
  select internal.cents(sum(l.unit_price * l.quantity)) into subtotal from unnest(lines) l;
  if p_channel = 'table' then
    rate := internal.service_fee_rate(store.metadata);
    service_fee := internal.cents(subtotal * rate / 100);
  elsif p_channel = 'delivery' then
    delivery_fee := internal.delivery_fee(p_team_id, p_bairro);
  end if;

  perform internal.lock_order_counter(p_team_id);
  -- A repeat of this client id may have committed while we waited for the
  -- counter: answer with that order and give the number back untouched.
  existing := internal.order_of_client(p_team_id, client_id);
  if existing is not null then
    return internal.order_result(existing);
  end if;

  insert into public.restaurant_orders (
    team_id, order_number, channel, origem, customer_name, customer_phone, customer_id, bairro, endereco,
    subtotal, service_fee_rate, service_fee, delivery_fee, total, payment_method, payment_status, paid_at_creation,
    tracking_code, created_at, table_id, client_order_id)
  values (
    p_team_id, internal.take_order_number(p_team_id), p_channel, 'casa',
    -- A known customer names delivery and counter orders; table orders keep
    -- the table's name, which the tab is known by.
    coalesce(case when p_channel <> 'table' then customer.name end, nullif(btrim(p_customer_name), ''),
             case p_channel when 'table' then 'Mesa ' || lpad(p_table_number::text, 2, '0')
                            when 'counter' then 'Balcão' else 'Delivery' end),
    nullif(btrim(p_customer_phone), ''), customer.id,
    case when p_channel = 'delivery' then nullif(btrim(p_bairro), '') end,
    case when p_channel = 'delivery' then nullif(btrim(p_endereco), '') end,
    subtotal, rate, service_fee, delivery_fee, subtotal + service_fee + delivery_fee,
    method, case when method is not null and p_payment_status = 'paid' then 'paid' else 'pending' end,
    method is not null and p_payment_status = 'paid',
    case when p_channel <> 'table' then internal.unused_code(12, 'restaurant_orders', 'tracking_code') end,
    internal.order_time(p_criado_em), dining_table.id, client_id)
  returning id into order_id;

  insert into public.restaurant_order_items (team_id, order_id, line, product_id, product_name, quantity, unit_price)
  select p_team_id, order_id, l.line, l.product_id, l.product_name, l.quantity, l.unit_price from unnest(lines) l;

  if dining_table.id is not null then
    perform internal.open_table(dining_table);
  end if;

  if customer.id is not null then
    perform internal.earn_points(p_team_id, customer.id, order_id, subtotal);
  end if;

  return internal.order_result(order_id);
end
$$;

revoke all on function public.create_restaurant_order(uuid, text, jsonb, integer, text, text, text, text, text, text, text, text, text)
  from public, anon;
grant execute on function public.create_restaurant_order(uuid, text, jsonb, integer, text, text, text, text, text, text, text, text, text)
  to authenticated;
