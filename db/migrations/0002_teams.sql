-- Stores, their members, requests to join and the people's names.

create table public.teams (
  id uuid primary key default gen_random_uuid(),
  name text not null constraint teams_name_not_blank check (btrim(name) <> ''),
  -- Written whole by the settings screen: tradeName, phone, document,
  -- serviceFee. Nothing else is kept in it.
  metadata jsonb not null default '{}' constraint teams_metadata_is_object check (jsonb_typeof(metadata) = 'object'),
  invite_code text not null constraint teams_invite_code_key unique
    constraint teams_invite_code_format check (invite_code ~ '^[A-Z0-9]{8}$'),
  owner_id uuid not null references auth.users (id),
  created_at timestamptz not null default now()
);

create table public.team_members (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  user_id uuid not null references auth.users (id) on delete cascade,
  role text not null constraint team_members_role_check
    check (role in ('owner', 'admin', 'cashier', 'kitchen', 'waiter', 'member')),
  -- null, or the tabs the member sees: {"abas": ["orders", "tables", ...]}.
  permissions jsonb constraint team_members_permissions_shape check (
    permissions is null
    or (jsonb_typeof(permissions) = 'object'
        and jsonb_typeof(permissions -> 'abas') = 'array'
        and (permissions -> 'abas') <@ '["dashboard", "orders", "history", "tables", "cash", "menu",
                                          "inventory", "customers", "reports", "audit", "settings"]'::jsonb)
  ),
  joined_at timestamptz not null default now(),
  invited_at timestamptz,
  -- A person works for one store at a time; the terminals read "the" store of
  -- a user and would pick an arbitrary one otherwise.
  constraint team_members_user_id_key unique (user_id)
);
create index team_members_team_id on public.team_members (team_id);
create unique index team_members_one_owner on public.team_members (team_id) where role = 'owner';

create table public.team_join_requests (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  user_id uuid not null references auth.users (id) on delete cascade,
  status text not null default 'pending'
    constraint team_join_requests_status_check check (status in ('pending', 'rejected', 'approved')),
  created_at timestamptz not null default now()
);
-- The waiting page reads "the" pending request of the user.
create unique index team_join_requests_one_pending on public.team_join_requests (user_id) where status = 'pending';
create index team_join_requests_team_id on public.team_join_requests (team_id, created_at);

create table public.profiles (
  id uuid primary key references auth.users (id) on delete cascade,
  first_name text not null default '',
  last_name text not null default '',
  email text not null default '',
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

-- "First Last" from a profile, or null when the person gave no name.
create function internal.person_name(first_name text, last_name text) returns text
language sql immutable
as $$
  select nullif(btrim(concat_ws(' ', nullif(btrim(first_name), ''), nullif(btrim(last_name), ''))), '')
$$;

-- Membership tests used by row-level security and the procedures. They run
-- with the owner's rights so that a policy on team_members can use them
-- without recursing into itself.
create function internal.member_role(team uuid) returns text
language sql stable security definer
set search_path = ''
as $$
  select m.role from public.team_members m where m.team_id = team and m.user_id = auth.uid()
$$;

create function internal.is_member(team uuid) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select exists (select from public.team_members m where m.team_id = team and m.user_id = auth.uid())
$$;

create function internal.is_manager(team uuid) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select coalesce(internal.member_role(team) in ('owner', 'admin'), false)
$$;

-- Managers, and members whose tabs include the settings screen.
create function internal.may_edit_settings(team uuid) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select exists (
    select from public.team_members m
    where m.team_id = team and m.user_id = auth.uid()
      and (m.role in ('owner', 'admin') or coalesce(m.permissions -> 'abas', '[]') ? 'settings')
  )
$$;

create function internal.is_owner(team uuid) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select exists (select from public.teams t where t.id = team and t.owner_id = auth.uid())
$$;

-- Do people share a store with the caller? Names of co-members are visible.
create function internal.shares_store_with(person uuid) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select exists (
    select from public.team_members mine
    join public.team_members theirs on theirs.team_id = mine.team_id
    where mine.user_id = auth.uid() and theirs.user_id = person
  )
$$;

create function internal.require_member(team uuid) returns void
language plpgsql stable
set search_path = ''
as $$
begin
  if auth.uid() is null or not internal.is_member(team) then
    perform internal.deny('você não é membro desta loja.');
  end if;
end
$$;

create function internal.require_manager(team uuid) returns void
language plpgsql stable
set search_path = ''
as $$
begin
  perform internal.require_member(team);
  if not internal.is_manager(team) then
    perform internal.deny('só o dono ou um gerente da loja pode fazer isso.');
  end if;
end
$$;

-- A person works for one store at a time: does this one already?
create function internal.has_store(person uuid) returns boolean
language sql stable
set search_path = ''
as $$
  select exists (select from public.team_members m where m.user_id = person)
$$;

-- Checks that a row the caller named by id (a cash session, a product...) is
-- in one of their stores: `row_team` is the row's store, null when no such
-- row was found. Someone else's row is answered as if it did not exist.
create function internal.require_member_row(row_team uuid, what text) returns void
language plpgsql stable
set search_path = ''
as $$
begin
  if row_team is null or not internal.is_member(row_team) then
    raise exception '% não existe nesta loja.', what using errcode = 'foreign_key_violation';
  end if;
end
$$;

-- The profile follows the account: made at sign-up from its metadata, kept in
-- step when the e-mail or the names change.
create function internal.sync_profile() returns trigger
language plpgsql security definer
set search_path = ''
as $$
begin
  insert into public.profiles as p (id, first_name, last_name, email)
  values (
    new.id,
    coalesce(btrim(new.raw_user_meta_data ->> 'first_name'), ''),
    coalesce(btrim(new.raw_user_meta_data ->> 'last_name'), ''),
    new.email
  )
  on conflict (id) do update
    set first_name = excluded.first_name,
        last_name = excluded.last_name,
        email = excluded.email,
        updated_at = now()
    where (p.first_name, p.last_name, p.email) is distinct from (excluded.first_name, excluded.last_name, excluded.email);
  return null;
end
$$;

create trigger sync_profile
after insert or update of email, raw_user_meta_data on auth.users
for each row execute function internal.sync_profile();

grant execute on function internal.is_member(uuid), internal.is_manager(uuid), internal.may_edit_settings(uuid)
  to authenticated, service_role;
