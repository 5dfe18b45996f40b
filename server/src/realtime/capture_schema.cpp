/*
 * Sets up change capture in PostgreSQL and keeps it running. install_capture_schema runs one SQL
 * script in a transaction, and that script creates several objects: the unlogged change table; a
 * security-definer trigger function that records each row change of a table in the
 * supabase_realtime publication and announces its id with NOTIFY; a function that adds or drops
 * that trigger to match the publication; and a function that tells which row images the current
 * role may read. sync_capture_triggers reruns the trigger matching, and prune_captured_changes
 * deletes rows past the retention. Both rely on objects the script creates, so installation has to
 * come first.
 */
#include "realtime/capture_schema.h"

namespace gastrovia::realtime {
namespace {

// Why triggers and a change table rather than logical decoding: it works on
// any PostgreSQL the server is pointed at without wal_level=logical (which
// needs a restart and superuser rights on a shared database), and NOTIFY is
// delivered in commit order. A notification only names a row of the change
// table, so rows far larger than the 8000-byte notification limit arrive
// whole. Rows are written inside the writer's transaction: a rolled-back
// change is never announced. The table is unlogged because a change is only
// worth anything for the few moments until listeners read it.
constexpr const char* k_install_sql = R"sql(
set local client_min_messages = warning; -- "already exists, skipping" on every start
select pg_advisory_xact_lock(7402519360118230);

create schema if not exists gastrovia_realtime;
revoke all on schema gastrovia_realtime from public;
grant usage on schema gastrovia_realtime to anon, authenticated, service_role;

create unlogged table if not exists gastrovia_realtime.changes (
  id bigint generated always as identity primary key,
  schema_name text not null,
  table_name text not null,
  change_type text not null,
  new_row jsonb,
  old_row jsonb,
  captured_at timestamptz not null default clock_timestamp()
);
create index if not exists changes_captured_at on gastrovia_realtime.changes (captured_at);
revoke all on gastrovia_realtime.changes from public, anon, authenticated, service_role;

-- Runs as its owner so any writer can record its change; UTC so every
-- timestamp in a row image reads the same whichever session wrote it.
create or replace function gastrovia_realtime.capture() returns trigger
language plpgsql security definer
set search_path = '' set timezone = 'UTC'
as $$
declare
  change_id bigint;
begin
  if not exists (
    select from pg_catalog.pg_publication p
    where p.pubname = 'supabase_realtime'
      and case tg_op when 'INSERT' then p.pubinsert when 'UPDATE' then p.pubupdate else p.pubdelete end
  ) then
    return null;
  end if;
  insert into gastrovia_realtime.changes (schema_name, table_name, change_type, new_row, old_row)
  values (tg_table_schema, tg_table_name, tg_op,
          case when tg_op <> 'DELETE' then to_jsonb(new) end,
          case when tg_op <> 'INSERT' then to_jsonb(old) end)
  returning id into change_id;
  perform pg_notify('gastrovia_realtime', change_id::text);
  return null;
end
$$;
revoke all on function gastrovia_realtime.capture() from public;

create or replace function gastrovia_realtime.sync_triggers() returns void
language plpgsql
set search_path = ''
as $$
declare
  target regclass;
begin
  for target in
    select format('%I.%I', t.schemaname, t.tablename)::regclass
    from pg_catalog.pg_publication_tables t
    where t.pubname = 'supabase_realtime'
      and not exists (select from pg_catalog.pg_trigger g
                      where g.tgrelid = format('%I.%I', t.schemaname, t.tablename)::regclass
                        and g.tgname = 'gastrovia_realtime_capture')
  loop
    begin
      execute format('create trigger gastrovia_realtime_capture after insert or update or delete'
                     ' on %s for each row execute function gastrovia_realtime.capture()', target);
    exception when duplicate_object then
      null; -- another server got there first
    end;
  end loop;
  for target in
    select g.tgrelid::regclass
    from pg_catalog.pg_trigger g
    where g.tgname = 'gastrovia_realtime_capture'
      and not exists (select from pg_catalog.pg_publication_tables t
                      where t.pubname = 'supabase_realtime'
                        and format('%I.%I', t.schemaname, t.tablename)::regclass = g.tgrelid)
  loop
    execute format('drop trigger if exists gastrovia_realtime_capture on %s', target);
  end loop;
end
$$;
revoke all on function gastrovia_realtime.sync_triggers() from public;

-- Which of the given row images the current role may read: table privilege,
-- then the table's row-level security policies for reading, evaluated on the
-- images themselves. Judging the image rather than re-reading the table
-- keeps deletes checkable and judges each change as it was made, while the
-- policies (and the memberships they consult) are read now, at delivery.
create or replace function gastrovia_realtime.visible_rows(target regclass, images jsonb)
returns setof integer
language plpgsql stable
set search_path = ''
as $$
declare
  allowing text;
  restricting text;
  condition text := 'true';
  schema_name name;
  relation_name name;
begin
  if not pg_catalog.has_table_privilege(target, 'SELECT') then
    return;
  end if;
  select n.nspname, c.relname into schema_name, relation_name
    from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid = c.relnamespace
   where c.oid = target;
  if (select c.relrowsecurity from pg_catalog.pg_class c where c.oid = target)
     and not (select r.rolbypassrls from pg_catalog.pg_roles r where r.rolname = current_user) then
    select string_agg('(' || coalesce(p.qual, 'false') || ')', ' or ')
             filter (where p.permissive = 'PERMISSIVE'),
           string_agg('(' || coalesce(p.qual, 'false') || ')', ' and ')
             filter (where p.permissive = 'RESTRICTIVE')
      into allowing, restricting
      from pg_catalog.pg_policies p
     where p.schemaname = schema_name and p.tablename = relation_name
       and p.cmd in ('SELECT', 'ALL')
       and exists (select from unnest(p.roles) as r(role_name)
                   where r.role_name = 'public'
                      or pg_catalog.pg_has_role(current_user, r.role_name, 'MEMBER'));
    condition := coalesce(allowing, 'false');
    if restricting is not null then
      condition := '(' || condition || ') and ' || restricting;
    end if;
  end if;
  return query execute format(
    'select gastrovia_rt_images.gastrovia_rt_position::integer'
    ' from jsonb_array_elements($1) with ordinality'
    '   as gastrovia_rt_images(gastrovia_rt_image, gastrovia_rt_position),'
    ' lateral jsonb_populate_record(null::%s, gastrovia_rt_images.gastrovia_rt_image) as %I'
    ' where %s', target, relation_name, condition)
  using images;
end
$$;
revoke all on function gastrovia_realtime.visible_rows(regclass, jsonb) from public;
grant execute on function gastrovia_realtime.visible_rows(regclass, jsonb)
  to anon, authenticated, service_role;
)sql";

} // namespace

// The script opens with a transaction-scoped advisory lock, so two servers installing at once run
// one after the other; the commit or rollback below releases the lock.
void install_capture_schema(db::Connection& connection) {
    // An explicit transaction is needed because the script's set local and pg_advisory_xact_lock
    // only last until the transaction ends, and because a failure part-way then leaves nothing
    // half created.
    connection.exec("begin");
    try {
        // Every statement is repeatable (if not exists, or replace), so running the script on each
        // start only brings the functions up to date. It also revokes the change table from public
        // and the API roles, grants them schema usage and execute on visible_rows, and revokes
        // public execute on capture and sync_triggers.
        connection.exec(k_install_sql);
        connection.exec("commit");
    } catch (...) {
        // A failure of the script or of the commit is rolled back and then rethrown unchanged to
        // the caller.
        connection.exec("rollback");
        throw;
    }
    // Trigger matching runs after the commit, as a separate statement, so it calls the committed
    // sync_triggers; it is also what puts triggers on tables that were already in the publication.
    sync_capture_triggers(connection);
}

void sync_capture_triggers(db::Connection& connection) {
    // sync_triggers creates the missing triggers, ignoring a duplicate made by another server at
    // the same moment, and drops the trigger from tables no longer in the publication. When
    // nothing differs it only runs its two catalog queries.
    connection.exec("select gastrovia_realtime.sync_triggers()");
}

void prune_captured_changes(db::Connection& connection) {
    // Rows are deleted by capture time against the database clock: with a 5-minute retention,
    // every row captured more than five minutes before now() goes. The minutes are passed as a
    // bound parameter cast to int.
    connection.exec("delete from gastrovia_realtime.changes where captured_at < now() - "
                    "make_interval(mins => $1::int)",
                    {std::to_string(k_change_retention.count())});
}

} // namespace gastrovia::realtime
