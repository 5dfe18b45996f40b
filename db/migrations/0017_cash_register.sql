-- Opening, following and closing the cash drawer.

-- Cash taken while the session is (or was) open: bill payments in cash, and
-- orders paid in cash when they were taken (not cancelled ones). Each real
-- payment counts once: an order paid when taken has no bill payments.
create function internal.cash_summary(session public.restaurant_cash_sessions) returns jsonb
language sql stable
set search_path = ''
as $$
  with window_ as (select session.aberta_em as opened, coalesce(session.fechada_em, now()) as closed),
  figures as (
    select
      coalesce((select sum(p.valor) from public.restaurant_bill_payments p, window_ w
                where p.team_id = session.team_id and p.metodo = 'Dinheiro' and p.created_at between w.opened and w.closed), 0)
      + coalesce((select sum(o.total) from public.restaurant_orders o, window_ w
                  where o.team_id = session.team_id and o.paid_at_creation and o.payment_method = 'Dinheiro'
                    and o.status <> 'cancelled' and o.created_at between w.opened and w.closed), 0) as cash_sales,
      coalesce((select sum(m.valor) from public.restaurant_cash_movements m
                where m.session_id = session.id and m.tipo = 'suprimento'), 0) as put_in,
      coalesce((select sum(m.valor) from public.restaurant_cash_movements m
                where m.session_id = session.id and m.tipo = 'sangria'), 0) as taken_out
  )
  select jsonb_build_object(
    'id', session.id,
    'aberta_em', session.aberta_em,
    'valor_inicial', session.valor_inicial,
    'vendas_em_dinheiro', f.cash_sales,
    'suprimentos', f.put_in,
    'sangrias', f.taken_out,
    'esperado', session.valor_inicial + f.cash_sales + f.put_in - f.taken_out)
  from figures f
$$;

-- A session of one of the caller's stores.
create function internal.member_cash_session(session_id uuid, lock boolean) returns public.restaurant_cash_sessions
language plpgsql
set search_path = ''
as $$
declare
  session public.restaurant_cash_sessions;
begin
  if lock then
    select * into session from public.restaurant_cash_sessions s where s.id = session_id for update;
  else
    select * into session from public.restaurant_cash_sessions s where s.id = session_id;
  end if;
  perform internal.require_member_row(session.team_id, 'Caixa');
  return session;
end
$$;

create function public.abrir_caixa(p_team_id uuid, p_valor_inicial numeric) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  session public.restaurant_cash_sessions;
begin
  perform internal.require_member(p_team_id);
  if p_valor_inicial is null or p_valor_inicial < 0 then
    raise exception 'Informe o valor inicial do caixa (zero ou mais).' using errcode = 'check_violation';
  end if;
  begin
    insert into public.restaurant_cash_sessions (team_id, valor_inicial)
    values (p_team_id, internal.cents(p_valor_inicial))
    returning * into session;
  exception when unique_violation then
    raise exception 'Já existe um caixa aberto nesta loja. Feche-o antes de abrir outro.' using errcode = 'check_violation';
  end;
  return internal.cash_summary(session);
end
$$;

create function public.resumo_do_caixa(p_session_id uuid) returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
begin
  return internal.cash_summary(internal.member_cash_session(p_session_id, false));
end
$$;

-- Closes the drawer against the amount counted. The expected amount is the
-- server's at this moment, not the one a terminal last showed.
create function public.fechar_caixa(p_session_id uuid, p_valor_contado numeric, p_observacao text) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  session public.restaurant_cash_sessions := internal.member_cash_session(p_session_id, true);
  counted numeric := internal.cents(p_valor_contado);
  expected numeric;
begin
  if session.fechada_em is not null then
    raise exception 'Este caixa já foi fechado.' using errcode = 'check_violation';
  end if;
  if counted is null or counted < 0 then
    raise exception 'Informe o valor contado no caixa (zero ou mais).' using errcode = 'check_violation';
  end if;
  expected := (internal.cash_summary(session) ->> 'esperado')::numeric;
  update public.restaurant_cash_sessions s
  set fechada_em = now(), valor_contado = counted, esperado_no_fechamento = expected,
      diferenca = counted - expected, observacao = nullif(btrim(p_observacao), ''), closed_by = auth.uid()
  where s.id = session.id;
  return jsonb_build_object('esperado_no_fechamento', expected, 'valor_contado', counted, 'diferenca', counted - expected);
end
$$;

revoke all on function public.abrir_caixa(uuid, numeric), public.resumo_do_caixa(uuid),
  public.fechar_caixa(uuid, numeric, text) from public, anon;
grant execute on function public.abrir_caixa(uuid, numeric), public.resumo_do_caixa(uuid),
  public.fechar_caixa(uuid, numeric, text) to authenticated;
