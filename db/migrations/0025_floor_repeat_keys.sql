-- Repeat-safe payments and drawer closings, cancelling a reservation, and the
-- drawer's recent closings.
--
-- A terminal that loses the reply of `receber_pagamento` or `fechar_caixa`
-- cannot tell whether the money was recorded, so it sends the call again. Each
-- call now carries a key made by the terminal: the first call with a key does
-- the work and keeps its reply; a repeat with the same key returns that reply
-- and records nothing. Calls without a key behave as before, for terminals
-- that do not send one yet.

create table internal.request_replies (
  team_id uuid not null references public.teams (id) on delete cascade,
  procedure text not null,
  key text not null,
  arguments jsonb not null,
  reply jsonb,
  created_at timestamptz not null default now(),
  primary key (team_id, procedure, key)
);
create index request_replies_age on internal.request_replies (created_at);

-- A retry comes within seconds or minutes; a week is far beyond any of them.
create function internal.forget_old_replies() returns void
language sql
set search_path = ''
as $$
  delete from internal.request_replies r where r.created_at < now() - interval '7 days'
$$;

-- Claims a key for one call. Returns null when this call is the first with the
-- key (it must do the work and keep its reply), else the reply of the first.
-- A second call with the same key waits here until the first commits or
-- rolls back; a rolled-back first call leaves the key free. The same key with
-- other arguments is a terminal's mistake and is refused, so a real second
-- payment is never swallowed as a repeat.
create function internal.claim_request_key(team uuid, procedure text, key text, arguments jsonb) returns jsonb
language plpgsql
set search_path = ''
as $$
declare
  stored internal.request_replies;
begin
  if key is null then
    return null;
  end if;
  if length(key) not between 8 and 200 then
    raise exception 'Chave de repetição inválida: use de 8 a 200 caracteres.' using errcode = 'check_violation';
  end if;
  insert into internal.request_replies (team_id, procedure, key, arguments)
  values (team, procedure, key, arguments)
  on conflict do nothing;
  if found then
    perform internal.forget_old_replies();
    return null;
  end if;
  select * into stored from internal.request_replies r
  where r.team_id = team and r.procedure = claim_request_key.procedure and r.key = claim_request_key.key;
  if stored.arguments is distinct from arguments then
    raise exception 'Esta chave de repetição já foi usada em outro pedido de %.', procedure using errcode = 'check_violation';
  end if;
  return stored.reply;
end
$$;

create function internal.keep_reply(team uuid, procedure text, key text, reply jsonb) returns jsonb
language sql
set search_path = ''
as $$
  update internal.request_replies r set reply = keep_reply.reply
  where r.team_id = team and r.procedure = keep_reply.procedure and r.key = keep_reply.key;
  select reply
$$;

drop function public.receber_pagamento(uuid, jsonb, numeric, text);

-- Takes an amount on a tab: it settles the oldest orders first, each order
-- that is fully received becomes paid with this method, and the table frees
-- itself once its orders are delivered and paid.
create function public.receber_pagamento(p_team_id uuid, p_pedidos jsonb, p_valor numeric, p_metodo text,
                                         p_chave text default null) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  orders uuid[];
  method text := btrim(coalesce(p_metodo, ''));
  remaining numeric := internal.cents(p_valor);
  still_owed numeric;
  owed_order record;
  share numeric;
  earlier jsonb;
begin
  perform internal.require_member(p_team_id);
  orders := internal.store_order_ids(p_team_id, p_pedidos);
  earlier := internal.claim_request_key(p_team_id, 'receber_pagamento', p_chave,
    jsonb_build_object('pedidos', to_jsonb(orders), 'valor', remaining, 'metodo', method));
  if earlier is not null then
    return earlier;
  end if;
  if remaining is null or remaining <= 0 then
    raise exception 'Informe um valor maior que zero.' using errcode = 'check_violation';
  end if;
  if method not in ('Dinheiro', 'Cartão de débito', 'Cartão de crédito', 'Pix', 'Vale-refeição') then
    raise exception 'Forma de pagamento inválida: use Dinheiro, Cartão de débito, Cartão de crédito, Pix ou Vale-refeição.'
      using errcode = 'check_violation';
  end if;
  -- Two terminals taking payment on one tab wait for each other here.
  perform from public.restaurant_orders o where o.id = any (orders) order by o.id for update;

  still_owed := (internal.bill(orders) ->> 'restante')::numeric;
  if still_owed <= 0 then
    raise exception 'Esta conta já está paga.' using errcode = 'check_violation';
  end if;
  if remaining > still_owed then
    raise exception 'O valor passa do que falta pagar (%). Receba no máximo o restante; o troco é dado à parte.',
      internal.money_text(still_owed) using errcode = 'check_violation';
  end if;

  for owed_order in
    select o.id, o.total - internal.received_for_order(o.id, o.total, o.payment_status) as owed
    from public.restaurant_orders o
    where o.id = any (orders) and o.status <> 'cancelled'
    order by o.created_at, o.order_number
  loop
    exit when remaining <= 0;
    continue when owed_order.owed <= 0;
    share := least(owed_order.owed, remaining);
    insert into public.restaurant_bill_payments (team_id, order_id, valor, metodo)
    values (p_team_id, owed_order.id, share, method);
    remaining := remaining - share;
    if share = owed_order.owed then
      update public.restaurant_orders o set payment_status = 'paid', payment_method = method
      where o.id = owed_order.id and o.payment_status <> 'paid';
    end if;
  end loop;
  return internal.keep_reply(p_team_id, 'receber_pagamento', p_chave, internal.bill(orders));
end
$$;

drop function public.fechar_caixa(uuid, numeric, text);

-- Closes the drawer against the amount counted. The expected amount is the
-- server's at this moment, not the one a terminal last showed.
create function public.fechar_caixa(p_session_id uuid, p_valor_contado numeric, p_observacao text,
                                    p_chave text default null) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  session public.restaurant_cash_sessions := internal.member_cash_session(p_session_id, true);
  counted numeric := internal.cents(p_valor_contado);
  note text := nullif(btrim(p_observacao), '');
  expected numeric;
  earlier jsonb;
begin
  earlier := internal.claim_request_key(session.team_id, 'fechar_caixa', p_chave,
    jsonb_build_object('caixa', session.id, 'contado', counted, 'observacao', note));
  if earlier is not null then
    return earlier;
  end if;
  if session.fechada_em is not null then
    raise exception 'Este caixa já foi fechado.' using errcode = 'check_violation';
  end if;
  if counted is null or counted < 0 then
    raise exception 'Informe o valor contado no caixa (zero ou mais).' using errcode = 'check_violation';
  end if;
  expected := (internal.cash_summary(session) ->> 'esperado')::numeric;
  update public.restaurant_cash_sessions s
  set fechada_em = now(), valor_contado = counted, esperado_no_fechamento = expected,
      diferenca = counted - expected, observacao = note, closed_by = auth.uid()
  where s.id = session.id;
  return internal.keep_reply(session.team_id, 'fechar_caixa', p_chave,
    jsonb_build_object('esperado_no_fechamento', expected, 'valor_contado', counted, 'diferenca', counted - expected));
end
$$;

-- Ends a reservation before its time (the guests called it off). Terminals may
-- only set a table to reserved, so freeing one goes through here.
create function public.cancelar_reserva(p_team_id uuid, p_mesa uuid) returns void
language plpgsql security definer
set search_path = ''
as $$
declare
  dining_table public.restaurant_tables;
begin
  perform internal.require_member(p_team_id);
  dining_table := internal.lock_store_table(p_team_id, p_mesa);
  if dining_table.status <> 'reserved' then
    raise exception 'A mesa % não está reservada.', dining_table.table_number using errcode = 'check_violation';
  end if;
  update public.restaurant_tables t
  set status = 'free', guests = 0, reserved_for = null
  where t.id = dining_table.id;
end
$$;

-- The store's drawers closed in the last days, newest first, with who opened
-- and closed them (null when the person has left and no name resolves).
create function public.caixas_fechados(p_team_id uuid, p_dias integer default 30) returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
begin
  perform internal.require_member(p_team_id);
  if p_dias is null or p_dias not between 1 and 366 then
    raise exception 'Período inválido: use de 1 a 366 dias.' using errcode = 'check_violation';
  end if;
  return coalesce((
    select jsonb_agg(jsonb_build_object(
             'id', s.id,
             'aberta_em', s.aberta_em,
             'fechada_em', s.fechada_em,
             'aberta_por', internal.person_name(opener.first_name, opener.last_name),
             'fechada_por', internal.person_name(closer.first_name, closer.last_name),
             'esperado', s.esperado_no_fechamento,
             'contado', s.valor_contado,
             'diferenca', s.diferenca)
           order by s.fechada_em desc)
    from public.restaurant_cash_sessions s
    left join public.profiles opener on opener.id = s.opened_by
    left join public.profiles closer on closer.id = s.closed_by
    where s.team_id = p_team_id and s.fechada_em is not null
      and s.fechada_em >= now() - make_interval(days => p_dias)), '[]'::jsonb);
end
$$;

revoke all on function public.receber_pagamento(uuid, jsonb, numeric, text, text),
  public.fechar_caixa(uuid, numeric, text, text), public.cancelar_reserva(uuid, uuid),
  public.caixas_fechados(uuid, integer) from public, anon;
grant execute on function public.receber_pagamento(uuid, jsonb, numeric, text, text),
  public.fechar_caixa(uuid, numeric, text, text), public.cancelar_reserva(uuid, uuid),
  public.caixas_fechados(uuid, integer) to authenticated;
