-- The request roles of the platform. The platform server logs in as the
-- cluster owner and switches to one of these per request (SET LOCAL ROLE), so
-- none of them can log in by itself. Roles are cluster-wide: a second database
-- in the same cluster finds them already made.
do $$
begin
  if not exists (select from pg_roles where rolname = 'anon') then
    create role anon nologin noinherit;
  end if;
  if not exists (select from pg_roles where rolname = 'authenticated') then
    create role authenticated nologin noinherit;
  end if;
  if not exists (select from pg_roles where rolname = 'service_role') then
    create role service_role nologin noinherit bypassrls;
  end if;
end
$$;

-- The server's login must be able to become each request role.
do $$
begin
  execute format('grant anon, authenticated, service_role to %I', current_user);
end
$$;

grant usage on schema public to anon, authenticated, service_role;
