-- Who changed what: every insert, update and delete on the audited tables
-- leaves a row here, whether it came from a terminal, a procedure or someone
-- working on the database directly. Nobody can change or remove the rows; only
-- closing a store removes its trail together with the store.

create table public.audit_log (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null,
  actor_id uuid,
  action text not null constraint audit_log_action_check check (action in ('insert', 'update', 'delete')),
  entity text not null,
  entity_id text not null,
  label text,
  changes jsonb not null default '{}',
  created_at timestamptz not null default now()
);
create index audit_log_team_created on public.audit_log (team_id, created_at desc);

-- Set (transaction-local) by close_store for the store being removed: its
-- rows may go, and the removal itself is not recorded.
create function internal.closing_store() returns uuid
language sql stable
as $$
  select nullif(current_setting('gastrovia.closing_store', true), '')::uuid
$$;

create function internal.audit_label(entity text, row_data jsonb) returns text
language sql immutable
as $$
  select case entity
    when 'restaurant_orders' then row_data ->> 'order_number'
    when 'restaurant_tables' then row_data ->> 'table_number'
    when 'team_members' then row_data ->> 'role'
    else row_data ->> 'name'
  end
$$;

-- {column: {"de": old, "para": new}} for the columns whose value changed.
create function internal.changed_columns(old_row jsonb, new_row jsonb) returns jsonb
language sql immutable
as $$
  select coalesce(jsonb_object_agg(n.key, jsonb_build_object('de', old_row -> n.key, 'para', n.value)), '{}')
  from jsonb_each(new_row) n
  where (old_row -> n.key) is distinct from n.value
$$;

create function internal.write_audit_log() returns trigger
language plpgsql security definer
set search_path = ''
as $$
declare
  row_data jsonb := to_jsonb(coalesce(new, old));
  team uuid := (row_data ->> 'team_id')::uuid;
  changes jsonb;
begin
  if team is not distinct from internal.closing_store() then
    return null;
  end if;
  if tg_op = 'UPDATE' then
    changes := internal.changed_columns(to_jsonb(old), row_data);
    if changes = '{}' then
      return null;
    end if;
  else
    changes := row_data;
  end if;
  insert into public.audit_log (team_id, actor_id, action, entity, entity_id, label, changes)
  values (team, auth.uid(), lower(tg_op), tg_table_name, row_data ->> 'id',
          internal.audit_label(tg_table_name, row_data), changes);
  return null;
end
$$;

create function internal.protect_audit_log() returns trigger
language plpgsql
as $$
begin
  if tg_op = 'DELETE' and old.team_id is not distinct from internal.closing_store() then
    return old;
  end if;
  raise exception 'O histórico de auditoria não pode ser alterado nem apagado.'
    using errcode = 'insufficient_privilege', detail = 'permission denied';
end
$$;

create trigger protect_audit_log
before update or delete on public.audit_log
for each row execute function internal.protect_audit_log();

create function internal.refuse_truncate() returns trigger
language plpgsql
as $$
begin
  raise exception 'O histórico de auditoria não pode ser apagado.'
    using errcode = 'insufficient_privilege', detail = 'permission denied';
end
$$;

create trigger protect_audit_log_truncate
before truncate on public.audit_log
for each statement execute function internal.refuse_truncate();

do $$
declare
  audited text;
begin
  foreach audited in array array['restaurant_products', 'restaurant_orders', 'restaurant_stock_items',
                                 'restaurant_tables', 'restaurant_customers', 'team_members'] loop
    execute format('create trigger write_audit_log after insert or update or delete on public.%I
                    for each row execute function internal.write_audit_log()', audited);
  end loop;
end
$$;

