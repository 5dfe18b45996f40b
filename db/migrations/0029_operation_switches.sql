-- The store's operation switches live in `teams.metadata.operacao` beside
-- the store data. "Taxa de serviço automática" switched off takes the service
-- fee off new table orders; the rate stays whatever the store set, so turning
-- it on again brings the same fee back.
create or replace function internal.service_fee_rate(metadata jsonb) returns numeric
language sql immutable
as $$
  select case
    when metadata -> 'operacao' -> 'taxaAutomatica' = 'false'::jsonb then 0
    when jsonb_typeof(metadata -> 'serviceFee') = 'number' then greatest((metadata ->> 'serviceFee')::numeric, 0)
    when (metadata ->> 'serviceFee') ~ '^\s*\d+([.,]\d+)?\s*$' then replace(btrim(metadata ->> 'serviceFee'), ',', '.')::numeric
    else 10
  end
$$;

-- A member's role or tabs changed elsewhere reach that member's terminals
-- through the change feed, which then load the store again.
alter publication supabase_realtime add table public.team_members;

-- "Aceitar pedido sem estoque" switched off (stored false) refuses an order
-- whose technical sheets need more of an item than the stock holds. Never
-- stored reads as on: sales were never refused for stock before the switch
-- existed. Runs before the consumption trigger (triggers of one event fire in
-- name order) and locks the items in id order, as the consumption does, so
-- two orders cannot both take the last unit.
create function internal.refuse_sale_without_stock() returns trigger
language plpgsql security definer
set search_path = ''
as $$
declare
  short record;
begin
  for short in
    with needed as (
      select l.team_id, i.stock_item_id, sum(l.quantity * i.quantity) as amount
      from added_lines l
      join public.restaurant_product_ingredients i on i.product_id = l.product_id and i.team_id = l.team_id
      join public.teams t on t.id = l.team_id
      where t.metadata -> 'operacao' -> 'aceitarSemEstoque' = 'false'::jsonb
      group by l.team_id, i.stock_item_id
    ), locked as (
      select s.id, s.name, s.unit, s.quantity
      from public.restaurant_stock_items s
      where s.id in (select stock_item_id from needed)
      order by s.id
      for update
    )
    select k.name, k.unit, k.quantity, n.amount
    from needed n join locked k on k.id = n.stock_item_id
    where n.amount > k.quantity
    order by k.name
    limit 1
  loop
    raise exception 'Estoque insuficiente de "%": o pedido precisa de % % e há %.',
      short.name, trim_scale(short.amount), short.unit, trim_scale(greatest(short.quantity, 0))
      using errcode = 'check_violation';
  end loop;
  return null;
end
$$;

create trigger check_stock_for_sale after insert on public.restaurant_order_items
referencing new table as added_lines
for each statement execute function internal.refuse_sale_without_stock();
