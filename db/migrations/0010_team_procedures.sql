-- Making a store and letting people into it.

-- A fresh random code that no row holds yet in the given column (invite
-- codes of stores, tracking codes of orders).
create function internal.unused_code(code_length integer, code_table text, code_column text) returns text
language plpgsql volatile
set search_path = ''
as $$
declare
  code text;
  taken boolean;
begin
  loop
    code := internal.random_code(code_length);
    execute format('select exists (select from public.%I where %I = $1)', code_table, code_column) into taken using code;
    exit when not taken;
  end loop;
  return code;
end
$$;

-- The caller becomes the owner of a new store.
create function public.create_restaurant_team(p_name text) returns uuid
language plpgsql security definer
set search_path = ''
as $$
declare
  caller uuid := auth.uid();
  store_name text := btrim(coalesce(p_name, ''));
  team uuid;
begin
  if caller is null then
    perform internal.deny('entre na sua conta para criar uma loja.');
  end if;
  if store_name = '' then
    raise exception 'Informe o nome da loja.' using errcode = 'check_violation';
  end if;
  if internal.has_store(caller) then
    raise exception 'Você já faz parte de uma loja. Saia dela antes de criar outra.' using errcode = 'check_violation';
  end if;

  insert into public.teams (name, owner_id, invite_code)
  values (store_name, caller, internal.unused_code(8, 'teams', 'invite_code'))
  returning id into team;
  insert into public.team_members (team_id, user_id, role) values (team, caller, 'owner');
  insert into public.restaurant_order_counters (team_id) values (team);
  -- Whoever starts a store no longer waits to join another.
  delete from public.team_join_requests r where r.user_id = caller and r.status = 'pending';
  return team;
end
$$;

-- The pending requests of a store, with the requester's name and e-mail.
-- Members who are not managers get none: they cannot answer them.
create function public.pending_join_requests(p_team_id uuid)
returns table (id uuid, user_id uuid, nome text, email text, criado_em timestamptz)
language sql stable security definer
set search_path = ''
as $$
  select r.id, r.user_id,
         internal.person_name(p.first_name, p.last_name),
         coalesce(p.email, u.email),
         r.created_at
  from public.team_join_requests r
  join auth.users u on u.id = r.user_id
  left join public.profiles p on p.id = r.user_id
  where r.team_id = p_team_id and r.status = 'pending' and internal.is_manager(p_team_id)
  order by r.created_at
$$;

revoke all on function public.create_restaurant_team(text), public.pending_join_requests(uuid) from public, anon;
grant execute on function public.create_restaurant_team(text), public.pending_join_requests(uuid) to authenticated;
