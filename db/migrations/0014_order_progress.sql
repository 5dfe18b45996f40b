-- How an order moves: new → preparing → ready → (out for delivery) →
-- delivered, or cancelled before it is delivered. A finished order never
-- changes again and no order moves backwards, whichever terminal asks and
-- however stale its view is.

create function internal.status_rank(status text) returns integer
language sql immutable
as $$
  select array_position(array['new', 'preparing', 'ready', 'out_for_delivery', 'delivered'], status)
$$;

create function internal.guard_order_status() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if new.status = old.status then
    return new;
  end if;
  if old.status in ('delivered', 'cancelled') then
    raise exception 'Pedido #% já foi encerrado: mudança de situação indisponível.', old.order_number
      using errcode = 'check_violation';
  end if;
  if new.status = 'cancelled' then
    if internal.is_client_write() and not internal.is_manager(old.team_id) then
      perform internal.deny('só o dono ou um gerente pode cancelar pedidos.');
    end if;
    return new;
  end if;
  if new.status = 'out_for_delivery' and old.channel <> 'delivery' then
    raise exception 'Pedido #% não é de delivery: "saiu para entrega" indisponível.', old.order_number
      using errcode = 'check_violation';
  end if;
  if internal.status_rank(new.status) < internal.status_rank(old.status) then
    raise exception 'Pedido #% não pode voltar de situação: mudança indisponível.', old.order_number
      using errcode = 'check_violation';
  end if;
  return new;
end
$$;

create trigger guard_order_status before update of status on public.restaurant_orders
for each row execute function internal.guard_order_status();

-- After a delivery, a cancellation or a payment the table may be free, and a
-- cancelled order gives back the points it earned. It works with the owner's
-- rights because the terminal that advanced the order may not touch tables
-- or the points ledger itself.
create function internal.follow_order_progress() returns trigger
language plpgsql security definer
set search_path = ''
as $$
begin
  if new.status = 'cancelled' and old.status <> 'cancelled' then
    insert into public.restaurant_loyalty_ledger (team_id, customer_id, order_id, kind, pontos)
    select l.team_id, l.customer_id, l.order_id, 'reversal', -sum(l.pontos)
    from public.restaurant_loyalty_ledger l
    where l.order_id = new.id and l.kind = 'earn'
    group by l.team_id, l.customer_id, l.order_id;
  end if;
  perform internal.release_table_if_settled(new.table_id);
  return null;
end
$$;

create trigger follow_order_progress after update of status, payment_status on public.restaurant_orders
for each row when (new.table_id is not null or new.status = 'cancelled')
execute function internal.follow_order_progress();

grant execute on function internal.status_rank(text) to authenticated, service_role;
