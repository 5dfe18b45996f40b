-- The bodies of the edge functions. The platform server calls
-- functions."<name>"(body) with the caller's role and claims set as for any
-- request. A refusal comes back as {"error": text} (the terminal shows the
-- text); what was recorded before it, such as a failed code attempt, stays.
create schema if not exists functions;
grant usage on schema functions to authenticated, service_role;

-- Failed invite codes per user, so codes cannot be guessed by trying many.
create table internal.join_code_attempts (
  user_id uuid not null references auth.users (id) on delete cascade,
  attempted_at timestamptz not null default now()
);
create index join_code_attempts_user on internal.join_code_attempts (user_id, attempted_at);

create function internal.edge_error(message text) returns jsonb
language sql immutable
as $$
  select jsonb_build_object('error', message)
$$;

-- {"invite_code"} → asks to join the store with that code.
create function functions."request-join-with-code"(body jsonb) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  caller uuid := auth.uid();
  code text := upper(btrim(coalesce(body ->> 'invite_code', '')));
  store public.teams;
  request public.team_join_requests;
begin
  if caller is null then
    return internal.edge_error('Entre na sua conta para pedir acesso a uma loja.');
  end if;
  if code = '' then
    return internal.edge_error('Por favor, digite o código de convite.');
  end if;
  if internal.has_store(caller) then
    return internal.edge_error('Você já faz parte de uma loja.');
  end if;
  if (select count(*) from internal.join_code_attempts a
      where a.user_id = caller and a.attempted_at > now() - interval '15 minutes') >= 10 then
    return internal.edge_error('Muitas tentativas com códigos inválidos. Aguarde alguns minutos e tente de novo.');
  end if;

  select * into store from public.teams t where t.invite_code = code;
  if store.id is null then
    insert into internal.join_code_attempts (user_id) values (caller);
    return internal.edge_error('Código de convite inválido.');
  end if;

  -- Asking again for the same store is fine; asking another store replaces
  -- the earlier request (one pending request per person).
  select * into request from public.team_join_requests r where r.user_id = caller and r.status = 'pending' for update;
  if request.team_id is distinct from store.id then
    delete from public.team_join_requests r where r.id = request.id;
    insert into public.team_join_requests (team_id, user_id) values (store.id, caller) returning * into request;
  end if;
  return jsonb_build_object('request_id', request.id, 'team_id', store.id, 'status', request.status);
end
$$;

-- {"request_id"} → a manager lets the requester in as a member.
create function functions."approve-join-request"(body jsonb) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  request public.team_join_requests;
  member_id uuid;
begin
  if internal.is_uuid(body ->> 'request_id') then
    select * into request from public.team_join_requests r where r.id = (body ->> 'request_id')::uuid for update;
  end if;
  if request.id is null or not internal.is_member(request.team_id) then
    return internal.edge_error('Solicitação não encontrada.');
  end if;
  if not internal.is_manager(request.team_id) then
    return internal.edge_error('Acesso negado: só o dono ou um gerente pode aprovar solicitações.');
  end if;
  if request.status <> 'pending' then
    return internal.edge_error('Esta solicitação já foi respondida.');
  end if;
  if internal.has_store(request.user_id) then
    return internal.edge_error('Esta pessoa já faz parte de uma loja.');
  end if;

  insert into public.team_members (team_id, user_id, role) values (request.team_id, request.user_id, 'member')
  returning id into member_id;
  update public.team_join_requests r set status = 'approved' where r.id = request.id;
  return jsonb_build_object('member_id', member_id, 'team_id', request.team_id, 'user_id', request.user_id);
end
$$;

-- {"confirmation": e-mail as typed} → closes the caller's account. What they
-- recorded in the store (orders, stock entries) stays, without their name.
create function functions."delete-account"(body jsonb) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  caller uuid := auth.uid();
  account_email text;
begin
  select u.email into account_email from auth.users u where u.id = caller;
  if account_email is null then
    return internal.edge_error('Entre na sua conta para encerrá-la.');
  end if;
  if not internal.confirmation_matches(body ->> 'confirmation', account_email) then
    return internal.edge_error('A confirmação não confere com o seu e-mail.');
  end if;
  if exists (select from public.teams t where t.owner_id = caller) then
    return internal.edge_error('Enquanto você for dono de uma loja, a conta não pode ser encerrada. '
                               'Transfira a loja a outra pessoa ou encerre a loja antes.');
  end if;
  -- Memberships, requests, profile, sessions and codes go with the account.
  delete from auth.users u where u.id = caller;
  return jsonb_build_object('ok', true);
end
$$;

revoke all on function functions."request-join-with-code"(jsonb), functions."approve-join-request"(jsonb),
  functions."delete-account"(jsonb) from public, anon;
grant execute on function functions."request-join-with-code"(jsonb), functions."approve-join-request"(jsonb),
  functions."delete-account"(jsonb) to authenticated;
