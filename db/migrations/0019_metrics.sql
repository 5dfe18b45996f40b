-- The figures of the reports over every order of a period, not only the ones
-- a terminal holds. Days are counted in the terminal's time zone. Cancelled
-- orders are not sales; they are counted apart.
create function public.metricas_de_pedidos(p_team_id uuid, p_inicio timestamptz, p_fim timestamptz, p_fuso text)
returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
  zone text := coalesce(nullif(btrim(p_fuso), ''), 'America/Sao_Paulo');
  result jsonb;
begin
  perform internal.require_member(p_team_id);
  begin
    perform now() at time zone zone;
  exception when invalid_parameter_value then
    raise exception 'Fuso horário desconhecido: %.', zone using errcode = 'invalid_parameter_value';
  end;

  -- One pass over the period, grouped every way the reports need at once.
  with period as (
    select o.total, o.status <> 'cancelled' as valid, o.status, o.channel,
           case when coalesce(o.origem, '') in ('', 'casa') then 'casa' else o.origem end as origin,
           case when o.payment_status = 'paid' and coalesce(o.payment_method, '') <> '' then o.payment_method end as paid_with,
           (o.created_at at time zone zone)::date as day
    from public.restaurant_orders o
    where o.team_id = p_team_id
      and (p_inicio is null or o.created_at >= p_inicio)
      and (p_fim is null or o.created_at <= p_fim)
  ),
  groups as (
    select grouping(paid_with, channel, origin, day) as grouping_key, paid_with, channel, origin, day,
           count(*) as all_orders,
           count(*) filter (where valid) as orders,
           coalesce(sum(total) filter (where valid), 0) as revenue,
           count(*) filter (where status = 'cancelled') as cancelled,
           coalesce(sum(total) filter (where status = 'cancelled'), 0) as cancelled_value,
           count(*) filter (where status = 'delivered') as delivered
    from period
    group by grouping sets ((), (paid_with), (channel), (origin), (day))
  ),
  totals as (select * from groups where grouping_key = 15),
  payments as (select * from groups where grouping_key = 7 and paid_with is not null and orders > 0),
  channels as (select * from groups where grouping_key = 11),
  origins as (select * from groups where grouping_key = 13 and orders > 0),
  days as (select * from groups where grouping_key = 14 and orders > 0 order by day desc limit 14)
  select jsonb_build_object(
    'faturamento', t.revenue,
    'pedidos', t.orders,
    'ticketMedio', case when t.orders > 0 then round(t.revenue / t.orders, 2) else 0 end,
    'cancelados', t.cancelled,
    'valorCancelado', t.cancelled_value,
    'taxaDeCancelamento', case when t.all_orders > 0 then round(t.cancelled * 100.0 / t.all_orders, 2) else 0 end,
    'entregues', t.delivered,
    'pagamentos', (select coalesce(jsonb_agg(jsonb_build_object('forma', p.paid_with, 'pedidos', p.orders, 'valor', p.revenue)
                                             order by p.revenue desc, p.paid_with collate "C"), '[]') from payments p),
    'aReceber', t.revenue - (select coalesce(sum(p.revenue), 0) from payments p),
    'recebido', (select coalesce(sum(p.revenue), 0) from payments p),
    'porCanal', (select jsonb_agg(jsonb_build_object(
                          'canal', c.label,
                          'pedidos', coalesce(g.orders, 0),
                          'valor', coalesce(g.revenue, 0),
                          'percentual', case when t.revenue > 0 then round(coalesce(g.revenue, 0) * 100 / t.revenue) else 0 end)
                        order by c.position)
                 from (values (1, 'table', 'Mesa'), (2, 'counter', 'Balcão'), (3, 'delivery', 'Delivery')) c (position, channel, label)
                 left join channels g on g.channel = c.channel),
    'origens', (select coalesce(jsonb_agg(jsonb_build_object(
                          'origem', o.origin, 'pedidos', o.orders, 'valor', o.revenue,
                          'percentual', case when t.revenue > 0 then round(o.revenue * 100 / t.revenue) else 0 end)
                        order by o.revenue desc, o.origin collate "C"), '[]') from origins o),
    'receitaPorDia', (select coalesce(jsonb_agg(jsonb_build_object('dia', to_char(d.day, 'DD/MM'), 'valor', d.revenue) order by d.day), '[]')
                      from days d))
  into result
  from totals t;
  return result;
end
$$;

revoke all on function public.metricas_de_pedidos(uuid, timestamptz, timestamptz, text) from public, anon;
grant execute on function public.metricas_de_pedidos(uuid, timestamptz, timestamptz, text) to authenticated;
