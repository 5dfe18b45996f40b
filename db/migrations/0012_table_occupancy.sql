-- A table is occupied from the first order placed on it until every order of
-- its tab is cancelled, or delivered and paid. Terminals never open or free
-- tables themselves; these functions do, as orders and payments move.

-- Is an order still part of its table's tab?
create function internal.is_open_on_table(status text, payment_status text) returns boolean
language sql immutable
as $$
  select status <> 'cancelled' and not (status = 'delivered' and payment_status = 'paid')
$$;

-- A reservation nobody came for ends three hours after its time, so the table
-- does not stay reserved for ever (the screens offer no way to cancel one).
create function internal.expire_reservations(team uuid) returns void
language sql
set search_path = ''
as $$
  update public.restaurant_tables t
  set status = 'free', guests = 0, reserved_for = null
  where t.team_id = team and t.status = 'reserved' and t.reserved_for < now() - interval '3 hours'
$$;

-- An order was placed on the table: a free or reserved table opens (keeping
-- the guests a reservation announced).
create function internal.open_table(dining_table public.restaurant_tables) returns void
language plpgsql
set search_path = ''
as $$
begin
  if dining_table.status <> 'occupied' then
    update public.restaurant_tables t
    set status = 'occupied', opened_at = now(), reserved_for = null
    where t.id = dining_table.id;
  end if;
  perform internal.expire_reservations(dining_table.team_id);
end
$$;

-- Frees the table when nothing is left open on its tab.
create function internal.release_table_if_settled(table_id uuid) returns void
language plpgsql
set search_path = ''
as $$
begin
  if table_id is null then
    return;
  end if;
  if not exists (select from public.restaurant_orders o
                 where o.table_id = release_table_if_settled.table_id
                   and internal.is_open_on_table(o.status, o.payment_status)) then
    update public.restaurant_tables t
    set status = 'free', guests = 0, opened_at = null, reserved_for = null
    where t.id = release_table_if_settled.table_id and t.status = 'occupied';
  end if;
end
$$;

