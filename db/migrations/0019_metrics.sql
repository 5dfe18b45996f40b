-- The figures of the reports over every order of a period, not only the ones
-- a terminal holds. Days are counted in the terminal's time zone. Cancelled
-- orders are not sales; they are counted apart.
create function public.metricas_de_pedidos(p_team_id uuid, p_inicio timestamptz, p_fim timestamptz, p_fuso text)
returns jsonb
language plpgsql stable security definer
set search_path = ''
-- Compiling this one statement just in time costs seconds and saves nothing.
set jit = off
as $$
declare
  zone text := coalesce(nullif(btrim(p_fuso), ''), 'America/Sao_Paulo');
  first_day date;
  last_day date;
  day_starts timestamptz[];
  result jsonb;
begin
  perform internal.require_member(p_team_id);
  begin
    perform now() at time zone zone;
  exception when invalid_parameter_value then
    raise exception 'Fuso horário desconhecido: %.', zone using errcode = 'invalid_parameter_value';
  end;

  -- The local midnights of the period, so that each order finds its day by a
  -- binary search instead of a time zone conversion per order.
  first_day := (coalesce(p_inicio, (select min(o.created_at) from public.restaurant_orders o where o.team_id = p_team_id))
                at time zone zone)::date;
  last_day := (coalesce(p_fim, (select max(o.created_at) from public.restaurant_orders o where o.team_id = p_team_id))
               at time zone zone)::date;
  day_starts := array(select (d::timestamp at time zone zone)
                      from generate_series(first_day::timestamp, last_day::timestamp, interval '1 day') d);

  with raw_buckets as (
    -- One pass over the period: the orders counted per day and by the plain
    -- column values (grouping by computed values here costs several times
    -- more). Everything below works on these few thousand rows.
    select width_bucket(o.created_at, day_starts) as day_number, o.channel, o.origem, o.payment_status, o.payment_method,
           o.status, count(*) as orders, sum(o.total) as amount
    from public.restaurant_orders o
    where o.team_id = p_team_id
      and (p_inicio is null or o.created_at >= p_inicio)
      and (p_fim is null or o.created_at <= p_fim)
    group by 1, 2, 3, 4, 5, 6
  ),
  buckets as (
    select first_day + r.day_number - 1 as day,
           r.channel,
           case when coalesce(r.origem, '') in ('', 'casa') then 'casa' else r.origem end as origin,
           case when r.payment_status = 'paid' and coalesce(r.payment_method, '') <> '' then r.payment_method end as paid_with,
           r.status <> 'cancelled' as valid,
           r.status = 'delivered' as delivered,
           r.orders,
           r.amount
    from raw_buckets r
  ),
  totals as (
    select coalesce(sum(b.orders), 0) as all_orders,
           coalesce(sum(b.orders) filter (where b.valid), 0) as orders,
           coalesce(sum(b.amount) filter (where b.valid), 0) as revenue,
           coalesce(sum(b.orders) filter (where not b.valid), 0) as cancelled,
           coalesce(sum(b.amount) filter (where not b.valid), 0) as cancelled_value,
           coalesce(sum(b.orders) filter (where b.delivered), 0) as delivered
    from buckets b
  ),
  payments as (
    select b.paid_with, sum(b.orders) as orders, sum(b.amount) as revenue
    from buckets b where b.valid and b.paid_with is not null group by b.paid_with
  ),
  channels as (
    select b.channel, sum(b.orders) as orders, sum(b.amount) as revenue from buckets b where b.valid group by b.channel
  ),
  origins as (
    select b.origin, sum(b.orders) as orders, sum(b.amount) as revenue from buckets b where b.valid group by b.origin
  ),
  days as (
    select b.day, sum(b.amount) as revenue from buckets b where b.valid group by b.day order by b.day desc limit 14
  )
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
