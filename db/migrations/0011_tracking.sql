-- The public tracking page: anyone holding the code printed on a receipt sees
-- how the order is going, and nothing else about it or the store. Unknown
-- codes and orders older than seven days get the same empty answer, so the
-- answer never tells whether a code ever existed.
create function public.acompanhar_pedido(p_codigo text) returns jsonb
language sql stable security definer
set search_path = ''
as $$
  select jsonb_build_object(
    'numero', o.order_number,
    'loja', coalesce(nullif(btrim(t.metadata ->> 'tradeName'), ''), t.name),
    'canal', o.channel,
    'situacao', o.status,
    'itens', (select coalesce(jsonb_agg(jsonb_build_object('quantidade', i.quantity, 'nome', i.product_name) order by i.line), '[]')
              from public.restaurant_order_items i where i.order_id = o.id),
    'total', o.total)
  from public.restaurant_orders o
  join public.teams t on t.id = o.team_id
  where o.tracking_code = upper(btrim(p_codigo))
    and o.created_at > now() - interval '7 days'
$$;

revoke all on function public.acompanhar_pedido(text) from public;
grant execute on function public.acompanhar_pedido(text) to anon, authenticated;
