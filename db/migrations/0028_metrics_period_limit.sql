-- A report over a period from year 1 to year 200000 made the figures build
-- tens of millions of days and fail on a 1 GB allocation after 20 seconds.
-- The report keeps its body; a checked entry point in front of it refuses
-- periods longer than ten years before any work is done.
alter function public.metricas_de_pedidos(uuid, timestamptz, timestamptz, text)
  rename to metricas_de_pedidos_no_periodo;
alter function public.metricas_de_pedidos_no_periodo(uuid, timestamptz, timestamptz, text)
  set schema internal;
revoke all on function internal.metricas_de_pedidos_no_periodo(uuid, timestamptz, timestamptz, text)
  from public, anon, authenticated;

create function public.metricas_de_pedidos(p_team_id uuid, p_inicio timestamptz, p_fim timestamptz, p_fuso text)
returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
  inicio timestamptz;
  fim timestamptz;
begin
  perform internal.require_member(p_team_id);
  -- An open end reaches the store's first or last order, as in the report.
  inicio := coalesce(p_inicio, (select min(o.created_at) from public.restaurant_orders o where o.team_id = p_team_id));
  fim := coalesce(p_fim, (select max(o.created_at) from public.restaurant_orders o where o.team_id = p_team_id));
  if fim - inicio > interval '3660 days' then
    raise exception 'O período vai de % a %; escolha um período de até dez anos.',
      to_char(inicio, 'DD/MM/YYYY'), to_char(fim, 'DD/MM/YYYY')
      using errcode = 'invalid_parameter_value';
  end if;
  return internal.metricas_de_pedidos_no_periodo(p_team_id, p_inicio, p_fim, p_fuso);
end
$$;

revoke all on function public.metricas_de_pedidos(uuid, timestamptz, timestamptz, text) from public, anon;
grant execute on function public.metricas_de_pedidos(uuid, timestamptz, timestamptz, text) to authenticated;
