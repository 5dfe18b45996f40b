-- The change feed streams the tables of this publication. It starts empty; the
-- application's migrations add the tables they publish.
do $$
begin
  if not exists (select from pg_publication where pubname = 'supabase_realtime') then
    create publication supabase_realtime;
  end if;
end
$$;
