-- Accounts, sessions and one-time codes, as an e-mail + password auth server
-- needs them. Only the platform server reads and writes these tables (as the
-- cluster owner); request roles see nothing here but the claim helpers.
create schema if not exists auth;

create table auth.users (
  id uuid primary key default gen_random_uuid(),
  aud text not null default 'authenticated',
  role text not null default 'authenticated',
  email text not null,
  encrypted_password text,
  email_confirmed_at timestamptz,
  confirmation_sent_at timestamptz,
  recovery_sent_at timestamptz,
  last_sign_in_at timestamptz,
  raw_app_meta_data jsonb not null default '{"provider": "email", "providers": ["email"]}',
  raw_user_meta_data jsonb not null default '{}',
  banned_until timestamptz,
  is_anonymous boolean not null default false,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  constraint users_email_lower check (email = lower(email)),
  constraint users_email_unique unique (email),
  constraint users_app_meta_is_object check (jsonb_typeof(raw_app_meta_data) = 'object'),
  constraint users_user_meta_is_object check (jsonb_typeof(raw_user_meta_data) = 'object')
);

-- One signed-in device. Signing out locally ends one row; globally, all rows
-- of the user.
create table auth.sessions (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references auth.users (id) on delete cascade,
  aal text not null default 'aal1',
  user_agent text,
  not_after timestamptz,
  refreshed_at timestamptz,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index sessions_user_id on auth.sessions (user_id);

-- Refresh tokens rotate: each use revokes the row and issues a child. Only a
-- hash of the token is kept, so a copy of the database cannot sign anyone in.
create table auth.refresh_tokens (
  id bigint generated always as identity primary key,
  token_hash text not null unique,
  user_id uuid not null references auth.users (id) on delete cascade,
  session_id uuid not null references auth.sessions (id) on delete cascade,
  parent_id bigint references auth.refresh_tokens (id) on delete set null,
  revoked boolean not null default false,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index refresh_tokens_session_id on auth.refresh_tokens (session_id);

-- Six-digit e-mail codes (sign-up confirmation, password recovery). The code
-- itself is never stored; `attempts` lets the server give up on a code that
-- is being guessed.
create table auth.one_time_tokens (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references auth.users (id) on delete cascade,
  token_type text not null,
  token_hash text not null,
  relates_to text not null,
  attempts integer not null default 0,
  expires_at timestamptz not null,
  created_at timestamptz not null default now(),
  constraint one_time_tokens_type check (token_type in ('confirmation', 'recovery', 'email_change', 'reauthentication')),
  constraint one_time_tokens_one_per_type unique (user_id, token_type)
);

-- Pending PKCE exchanges: a confirmation or recovery link carries `auth_code`,
-- which the client trades for a session together with its code verifier.
create table auth.flow_state (
  id uuid primary key default gen_random_uuid(),
  user_id uuid references auth.users (id) on delete cascade,
  auth_code_hash text not null unique,
  code_challenge text not null,
  code_challenge_method text not null,
  authentication_method text not null,
  created_at timestamptz not null default now(),
  constraint flow_state_method check (code_challenge_method in ('s256', 'plain'))
);

-- The claim helpers read the claims the server sets per request with
-- set_config('request.jwt.claims', <json>, true). The older single-claim
-- settings (request.jwt.claim.sub, ...) win when present, as on the platform.
create function auth.jwt() returns jsonb
language sql stable
as $$
  select coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb
$$;

-- One claim as text.
create function auth.claim(name text) returns text
language sql stable
as $$
  select coalesce(nullif(current_setting('request.jwt.claim.' || name, true), ''), auth.jwt() ->> name)
$$;

create function auth.uid() returns uuid
language sql stable
as $$
  select auth.claim('sub')::uuid
$$;

create function auth.role() returns text
language sql stable
as $$
  select auth.claim('role')
$$;

create function auth.email() returns text
language sql stable
as $$
  select auth.claim('email')
$$;

revoke all on all tables in schema auth from public;
grant usage on schema auth to anon, authenticated, service_role;
grant execute on function auth.jwt(), auth.claim(text), auth.uid(), auth.role(), auth.email() to anon, authenticated, service_role;
