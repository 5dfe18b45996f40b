-- Loyalty points: balances and redemptions. Points are earned with orders
-- (see order creation) and given back when an order is cancelled.

create function public.saldos_de_pontos(p_team_id uuid) returns table (customer_id uuid, pontos integer)
language plpgsql stable security definer
set search_path = ''
as $$
begin
  perform internal.require_member(p_team_id);
  return query
    select l.customer_id, sum(l.pontos)::integer
    from public.restaurant_loyalty_ledger l
    where l.team_id = p_team_id
    group by l.customer_id
    having sum(l.pontos) <> 0;
end
$$;

-- Spends a customer's points; returns the new balance. Two terminals
-- redeeming for the same customer wait for each other, so points are never
-- spent twice.
create function public.resgatar_pontos(p_team_id uuid, p_customer_id uuid, p_pontos numeric) returns integer
language plpgsql security definer
set search_path = ''
as $$
declare
  customer_team uuid;
  settings public.restaurant_loyalty_settings;
  balance integer;
begin
  perform internal.require_member(p_team_id);
  select c.team_id into customer_team from public.restaurant_customers c where c.id = p_customer_id for update;
  perform internal.require_store_row(customer_team, p_team_id, 'Cliente');
  select * into settings from public.restaurant_loyalty_settings s where s.team_id = p_team_id;
  if not coalesce(settings.ativo, false) then
    raise exception 'O programa de fidelidade está desligado nesta loja.' using errcode = 'check_violation';
  end if;
  if p_pontos is null or p_pontos <= 0 or p_pontos <> trunc(p_pontos) then
    raise exception 'Quantidade inválida de pontos: use um número inteiro maior que zero.' using errcode = 'check_violation';
  end if;
  if p_pontos < settings.minimo_para_resgatar then
    raise exception 'O resgate mínimo é de % pontos.', settings.minimo_para_resgatar using errcode = 'check_violation';
  end if;
  select coalesce(sum(l.pontos), 0) into balance from public.restaurant_loyalty_ledger l where l.customer_id = p_customer_id;
  if p_pontos > balance then
    raise exception 'Saldo insuficiente: o cliente tem % pontos.', balance using errcode = 'check_violation';
  end if;
  insert into public.restaurant_loyalty_ledger (team_id, customer_id, kind, pontos)
  values (p_team_id, p_customer_id, 'redeem', -p_pontos::integer);
  return balance - p_pontos::integer;
end
$$;

revoke all on function public.saldos_de_pontos(uuid), public.resgatar_pontos(uuid, uuid, numeric) from public, anon;
grant execute on function public.saldos_de_pontos(uuid), public.resgatar_pontos(uuid, uuid, numeric) to authenticated;
