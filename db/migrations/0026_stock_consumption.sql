-- Sales consume stock. When an order is created, each line's technical sheet
-- comes off the stock items in the same transaction as the order, with one
-- "out" movement per item linked to the order; cancelling the order puts back
-- what that order took. A sale is never refused for stock: the kitchen has
-- already cooked it, so quantities may fall below zero, and the low-stock
-- rule of the terminals then shows the item.

alter table public.restaurant_stock_items drop constraint restaurant_stock_items_quantity_check;

alter table public.restaurant_stock_movements
  add column order_id uuid references public.restaurant_orders (id) on delete set null;
create index restaurant_stock_movements_order on public.restaurant_stock_movements (order_id) where order_id is not null;

-- Moves `amount` of one item (negative takes stock out) and records the
-- movement for the order. Callers go through items in id order, so two
-- transactions touching the same items lock them in the same order.
create function internal.move_stock_for_order(
  team uuid, item uuid, order_id uuid, amount numeric, reason text) returns void
language sql
set search_path = ''
as $$
  update public.restaurant_stock_items s set quantity = s.quantity + amount, updated_at = now()
  where s.id = item;
  insert into public.restaurant_stock_movements (team_id, stock_item_id, movement_type, quantity, reason, order_id)
  values (team, item, case when amount < 0 then 'out' else 'in' end, abs(amount), reason, order_id);
$$;

-- After the lines of orders are inserted: what their technical sheets use,
-- summed per order and item. Statement level, so an order of ten lines that
-- share an ingredient writes one movement for it.
create function internal.consume_stock_for_lines() returns trigger
language plpgsql security definer
set search_path = ''
as $$
declare
  used record;
begin
  for used in
    select l.team_id, l.order_id, i.stock_item_id, sum(l.quantity * i.quantity) as amount, o.order_number
    from added_lines l
    join public.restaurant_product_ingredients i on i.product_id = l.product_id and i.team_id = l.team_id
    join public.restaurant_orders o on o.id = l.order_id
    group by l.team_id, l.order_id, i.stock_item_id, o.order_number
    order by i.stock_item_id, l.order_id
  loop
    perform internal.move_stock_for_order(used.team_id, used.stock_item_id, used.order_id, -used.amount,
                                          'Pedido #' || used.order_number);
  end loop;
  return null;
end
$$;

create trigger consume_stock after insert on public.restaurant_order_items
referencing new table as added_lines
for each statement execute function internal.consume_stock_for_lines();

-- A cancelled order gives back exactly what it took (whatever its products'
-- sheets say now), less what was already given back. Items removed since
-- took their movements with them and are skipped.
create function internal.return_stock_of_cancelled_order() returns trigger
language plpgsql security definer
set search_path = ''
as $$
declare
  taken record;
begin
  for taken in
    select m.stock_item_id,
           sum(case when m.movement_type = 'out' then m.quantity else -m.quantity end) as amount
    from public.restaurant_stock_movements m
    where m.order_id = new.id
    group by m.stock_item_id
    having sum(case when m.movement_type = 'out' then m.quantity else -m.quantity end) > 0
    order by m.stock_item_id
  loop
    perform internal.move_stock_for_order(new.team_id, taken.stock_item_id, new.id, taken.amount,
                                          'Cancelamento do pedido #' || new.order_number);
  end loop;
  return null;
end
$$;

create trigger return_stock_of_cancelled_order after update of status on public.restaurant_orders
for each row when (new.status = 'cancelled' and old.status is distinct from 'cancelled')
execute function internal.return_stock_of_cancelled_order();

-- Only sales take an item below zero. A terminal writing the quantity itself
-- (older terminals entered goods that way) may not push it under zero, but
-- may raise an item that sales left negative.
create function internal.guard_typed_stock_quantity() returns trigger
language plpgsql
as $$
begin
  if new.quantity < 0 and new.quantity < coalesce(old.quantity, 0) then
    raise exception 'A quantidade em estoque de "%" não pode ficar negativa.', new.name using errcode = 'check_violation';
  end if;
  return new;
end
$$;

create trigger guard_typed_stock_quantity before insert or update of quantity on public.restaurant_stock_items
for each row when (internal.is_client_write())
execute function internal.guard_typed_stock_quantity();
