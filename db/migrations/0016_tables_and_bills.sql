-- The dining room: setting up the tables, moving tabs between them, and
-- taking payment on a tab.

-- Order ids sent by a terminal, checked: every one a UUID of an order of the
-- store. Repeats count once.
create function internal.store_order_ids(team uuid, ids jsonb) returns uuid[]
language plpgsql stable
set search_path = ''
as $$
declare
  raw_id text;
  order_team uuid;
  result uuid[] := '{}';
begin
  perform internal.require_nonempty_array(ids, 'Nenhum pedido informado: a conta precisa de pelo menos um item.');
  for raw_id in select value from jsonb_array_elements_text(ids) loop
    order_team := null;
    if internal.is_uuid(raw_id) then
      select o.team_id into order_team from public.restaurant_orders o where o.id = raw_id::uuid;
    end if;
    perform internal.require_store_row(order_team, team, 'Pedido');
    if not raw_id::uuid = any (result) then
      result := result || raw_id::uuid;
    end if;
  end loop;
  return result;
end
$$;

-- What was received for an order: its bill payments, or the whole total when
-- it was paid when taken (such an order is never charged again).
create function internal.received_for_order(order_id uuid, total numeric, payment_status text) returns numeric
language sql stable
set search_path = ''
as $$
  select greatest(
    coalesce((select sum(p.valor) from public.restaurant_bill_payments p where p.order_id = received_for_order.order_id), 0),
    case when payment_status = 'paid' then total else 0 end)
$$;

-- {pedidos, devido, recebido, restante} of a tab. Cancelled orders owe
-- nothing.
create function internal.bill(orders uuid[]) returns jsonb
language sql stable
set search_path = ''
as $$
  select jsonb_build_object(
    'pedidos', count(*),
    'devido', coalesce(sum(o.total) filter (where o.status <> 'cancelled'), 0),
    'recebido', coalesce(sum(internal.received_for_order(o.id, o.total, o.payment_status)) filter (where o.status <> 'cancelled'), 0),
    'restante', coalesce(sum(o.total - internal.received_for_order(o.id, o.total, o.payment_status))
                         filter (where o.status <> 'cancelled'), 0))
  from public.restaurant_orders o
  where o.id = any (orders)
$$;

create function internal.money_text(amount numeric) returns text
language sql immutable
as $$
  select 'R$ ' || replace(to_char(amount, 'FM999999990.00'), '.', ',')
$$;

-- Keeps tables 1..N. Surplus tables go, except occupied ones, which stay
-- until their tab is settled.
create function public.definir_mesas(p_team_id uuid, p_quantidade integer) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  kept integer;
begin
  perform internal.require_manager(p_team_id);
  if p_quantidade is null or p_quantidade not between 0 and 200 then
    raise exception 'Quantidade inválida de mesas: use de 0 a 200.' using errcode = 'check_violation';
  end if;
  insert into public.restaurant_tables (team_id, table_number)
  select p_team_id, n from generate_series(1, p_quantidade) n
  on conflict (team_id, table_number) do nothing;
  delete from public.restaurant_tables t
  where t.team_id = p_team_id and t.table_number > p_quantidade and t.status <> 'occupied';
  select count(*) into kept from public.restaurant_tables t where t.team_id = p_team_id and t.table_number > p_quantidade;
  return jsonb_build_object(
    'total', (select count(*) from public.restaurant_tables t where t.team_id = p_team_id),
    'mantidas_por_estarem_ocupadas', kept);
end
$$;

-- A table of the store, locked for the rest of the transaction.
create function internal.lock_store_table(team uuid, table_id uuid) returns public.restaurant_tables
language plpgsql
set search_path = ''
as $$
declare
  dining_table public.restaurant_tables;
begin
  select * into dining_table from public.restaurant_tables t where t.id = table_id for update;
  perform internal.require_store_row(dining_table.team_id, team, 'Mesa');
  return dining_table;
end
$$;

create function internal.table_label(table_number integer) returns text
language sql immutable
as $$
  select 'Mesa ' || lpad(table_number::text, 2, '0')
$$;

-- Moves the open orders of one table to another. Onto a table with its own
-- tab, the two become one bill ("juncao"); onto a free table, the tab simply
-- moves. Orders named after the old table take the new table's name.
create function public.mover_comanda(p_team_id uuid, p_origem uuid, p_destino uuid) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  origin public.restaurant_tables;
  destination public.restaurant_tables;
  joining boolean;
  moved integer;
  amount numeric;
begin
  perform internal.require_member(p_team_id);
  if p_origem = p_destino then
    raise exception 'Escolha uma mesa de destino diferente da mesa de origem.' using errcode = 'check_violation';
  end if;
  -- Lock in a fixed order so two opposite moves cannot deadlock.
  if p_origem < p_destino then
    origin := internal.lock_store_table(p_team_id, p_origem);
    destination := internal.lock_store_table(p_team_id, p_destino);
  else
    destination := internal.lock_store_table(p_team_id, p_destino);
    origin := internal.lock_store_table(p_team_id, p_origem);
  end if;
  if destination.status = 'reserved' then
    raise exception 'Mesa % está reservada: escolha outra mesa.', destination.table_number using errcode = 'check_violation';
  end if;

  joining := exists (select from public.restaurant_orders o
                     where o.table_id = destination.id and internal.is_open_on_table(o.status, o.payment_status));
  with moved_orders as (
    update public.restaurant_orders o
    set table_id = destination.id,
        customer_name = case when o.customer_name = internal.table_label(origin.table_number)
                             then internal.table_label(destination.table_number) else o.customer_name end
    where o.table_id = origin.id and internal.is_open_on_table(o.status, o.payment_status)
    returning o.total
  )
  select count(*), coalesce(sum(total), 0) into moved, amount from moved_orders;
  if moved = 0 then
    raise exception 'A mesa % não tem pedidos abertos para mover.', origin.table_number using errcode = 'check_violation';
  end if;

  update public.restaurant_tables t
  set status = 'occupied',
      opened_at = case when joining then least(destination.opened_at, origin.opened_at) else origin.opened_at end,
      guests = case when joining then destination.guests + origin.guests else origin.guests end,
      reserved_for = null
  where t.id = destination.id;
  update public.restaurant_tables t
  set status = 'free', guests = 0, opened_at = null, reserved_for = null
  where t.id = origin.id;

  return jsonb_build_object(
    'operacao', case when joining then 'juncao' else 'transferencia' end,
    'origem', origin.table_number,
    'destino', destination.table_number,
    'pedidos', moved,
    'valor', amount);
end
$$;

create function public.conta_da_comanda(p_team_id uuid, p_pedidos jsonb) returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
begin
  perform internal.require_member(p_team_id);
  return internal.bill(internal.store_order_ids(p_team_id, p_pedidos));
end
$$;

-- Takes an amount on a tab: it settles the oldest orders first, each order
-- that is fully received becomes paid with this method, and the table frees
-- itself once its orders are delivered and paid.
create function public.receber_pagamento(p_team_id uuid, p_pedidos jsonb, p_valor numeric, p_metodo text) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  orders uuid[];
  method text := btrim(coalesce(p_metodo, ''));
  remaining numeric := internal.cents(p_valor);
  still_owed numeric;
  owed_order record;
  share numeric;
begin
  perform internal.require_member(p_team_id);
  orders := internal.store_order_ids(p_team_id, p_pedidos);
  if remaining is null or remaining <= 0 then
    raise exception 'Informe um valor maior que zero.' using errcode = 'check_violation';
  end if;
  if method not in ('Dinheiro', 'Cartão de débito', 'Cartão de crédito', 'Pix', 'Vale-refeição') then
    raise exception 'Forma de pagamento inválida: use Dinheiro, Cartão de débito, Cartão de crédito, Pix ou Vale-refeição.'
      using errcode = 'check_violation';
  end if;
  -- Two terminals taking payment on one tab wait for each other here.
  perform from public.restaurant_orders o where o.id = any (orders) order by o.id for update;

  still_owed := (internal.bill(orders) ->> 'restante')::numeric;
  if still_owed <= 0 then
    raise exception 'Esta conta já está paga.' using errcode = 'check_violation';
  end if;
  if remaining > still_owed then
    raise exception 'O valor passa do que falta pagar (%). Receba no máximo o restante; o troco é dado à parte.',
      internal.money_text(still_owed) using errcode = 'check_violation';
  end if;

  for owed_order in
    select o.id, o.total - internal.received_for_order(o.id, o.total, o.payment_status) as owed
    from public.restaurant_orders o
    where o.id = any (orders) and o.status <> 'cancelled'
    order by o.created_at, o.order_number
  loop
    exit when remaining <= 0;
    continue when owed_order.owed <= 0;
    share := least(owed_order.owed, remaining);
    insert into public.restaurant_bill_payments (team_id, order_id, valor, metodo)
    values (p_team_id, owed_order.id, share, method);
    remaining := remaining - share;
    if share = owed_order.owed then
      update public.restaurant_orders o set payment_status = 'paid', payment_method = method
      where o.id = owed_order.id and o.payment_status <> 'paid';
    end if;
  end loop;
  return internal.bill(orders);
end
$$;

revoke all on function public.definir_mesas(uuid, integer), public.mover_comanda(uuid, uuid, uuid),
  public.conta_da_comanda(uuid, jsonb), public.receber_pagamento(uuid, jsonb, numeric, text) from public, anon;
grant execute on function public.definir_mesas(uuid, integer), public.mover_comanda(uuid, uuid, uuid),
  public.conta_da_comanda(uuid, jsonb), public.receber_pagamento(uuid, jsonb, numeric, text) to authenticated;
