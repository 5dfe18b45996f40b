-- The owner's decisions about the store: handing it over, or closing it with
-- everything it holds. Both ask for a typed confirmation, compared trimmed
-- and without regard to case, as the screen compares it.

create function internal.require_owner(team uuid) returns public.teams
language plpgsql stable
set search_path = ''
as $$
declare
  store public.teams;
begin
  select * into store from public.teams t where t.id = team;
  if store.id is null or store.owner_id is distinct from auth.uid() then
    perform internal.deny('só o dono da loja pode fazer isso.');
  end if;
  return store;
end
$$;

create function public.store_deletion_summary(p_team_id uuid) returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
declare
  store public.teams := internal.require_owner(p_team_id);
begin
  return jsonb_build_object(
    'nome', store.name,
    'pedidos', (select count(*) from public.restaurant_orders o where o.team_id = p_team_id),
    'produtos', (select count(*) from public.restaurant_products p where p.team_id = p_team_id),
    'insumos', (select count(*) from public.restaurant_stock_items s where s.team_id = p_team_id),
    'clientes', (select count(*) from public.restaurant_customers c where c.team_id = p_team_id),
    'mesas', (select count(*) from public.restaurant_tables t where t.team_id = p_team_id),
    'membros', (select count(*) from public.team_members m where m.team_id = p_team_id),
    'eventos_de_auditoria', (select count(*) from public.audit_log a where a.team_id = p_team_id));
end
$$;

create function public.store_transfer_candidates(p_team_id uuid) returns table (user_id uuid, nome text, email text)
language plpgsql stable security definer
set search_path = ''
as $$
declare
  store public.teams := internal.require_owner(p_team_id);
begin
  return query
    select m.user_id,
           internal.person_name(p.first_name, p.last_name),
           coalesce(p.email, u.email)
    from public.team_members m
    join auth.users u on u.id = m.user_id
    left join public.profiles p on p.id = m.user_id
    where m.team_id = p_team_id and m.user_id <> store.owner_id
    order by 2, 3;
end
$$;

-- The new owner must be a member and confirm by their e-mail; the former
-- owner stays as a manager (admin).
create function public.transfer_store_ownership(p_team_id uuid, p_new_owner uuid, p_confirmation text) returns void
language plpgsql security definer
set search_path = ''
as $$
declare
  store public.teams := internal.require_owner(p_team_id);
  new_owner_email text;
begin
  select u.email into new_owner_email
  from public.team_members m join auth.users u on u.id = m.user_id
  where m.team_id = p_team_id and m.user_id = p_new_owner and m.user_id <> store.owner_id;
  if new_owner_email is null then
    raise exception 'A pessoa escolhida não faz parte desta loja.' using errcode = 'check_violation';
  end if;
  if not internal.confirmation_matches(p_confirmation, new_owner_email) then
    raise exception 'A confirmação não confere com o e-mail de quem vai receber a loja.' using errcode = 'check_violation';
  end if;
  update public.team_members m set role = 'admin', permissions = null where m.team_id = p_team_id and m.user_id = store.owner_id;
  update public.team_members m set role = 'owner', permissions = null where m.team_id = p_team_id and m.user_id = p_new_owner;
  update public.teams t set owner_id = p_new_owner where t.id = p_team_id;
end
$$;

-- Removes the store and everything that belongs to it, its audit trail
-- included; the other members lose access.
create function public.close_store(p_team_id uuid, p_confirmation text) returns void
language plpgsql security definer
set search_path = ''
as $$
declare
  store public.teams := internal.require_owner(p_team_id);
begin
  if not internal.confirmation_matches(p_confirmation, store.name) then
    raise exception 'A confirmação não confere com o nome da loja.' using errcode = 'check_violation';
  end if;
  perform set_config('gastrovia.closing_store', p_team_id::text, true);
  delete from public.audit_log a where a.team_id = p_team_id;
  delete from public.teams t where t.id = p_team_id;
  perform set_config('gastrovia.closing_store', '', true);
end
$$;

revoke all on function public.store_deletion_summary(uuid), public.store_transfer_candidates(uuid),
  public.transfer_store_ownership(uuid, uuid, text), public.close_store(uuid, text) from public, anon;
grant execute on function public.store_deletion_summary(uuid), public.store_transfer_candidates(uuid),
  public.transfer_store_ownership(uuid, uuid, text), public.close_store(uuid, text) to authenticated;
