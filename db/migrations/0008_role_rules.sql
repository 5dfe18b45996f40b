-- What each role may write, checked before the write so that a refusal is an
-- error the terminal shows, never a silent "nothing changed". These rules
-- apply to writes coming straight from the terminals (each table's `role_rule`
-- trigger fires only for those, see below); the procedures make their own
-- checks.

-- Writes reserved to a group of members. Arguments: "managers" (owner and
-- admins) or "settings" (managers and holders of the settings tab), and the
-- name of what the table holds, for the message.
create function internal.rule_restricted_write() returns trigger
language plpgsql
set search_path = ''
as $$
declare
  team uuid := case when tg_op = 'DELETE' then old.team_id else new.team_id end;
begin
  if tg_argv[0] = 'managers' and not internal.is_manager(team) then
    perform internal.deny(format('só o dono ou um gerente pode alterar %s.', tg_argv[1]));
  end if;
  if tg_argv[0] = 'settings' and not internal.may_edit_settings(team) then
    perform internal.deny(format('só quem tem acesso às configurações pode alterar %s.', tg_argv[1]));
  end if;
  return case when tg_op = 'DELETE' then old else new end;
end
$$;

-- Stock: anyone in the store enters goods (quantity); the items themselves
-- come from the backup restore, which needs the settings tab.
create function internal.rule_stock_items_write() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if internal.may_edit_settings(new.team_id) then
    return new;
  end if;
  if tg_op = 'INSERT'
     or (to_jsonb(new) - array['quantity', 'updated_at']) is distinct from (to_jsonb(old) - array['quantity', 'updated_at']) then
    perform internal.deny('só quem tem acesso às configurações pode cadastrar ou alterar itens de estoque.');
  end if;
  return new;
end
$$;

-- The store row: store data for settings holders, the invite code for
-- managers.
create function internal.rule_teams_write() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if new.metadata is distinct from old.metadata and not internal.may_edit_settings(old.id) then
    perform internal.deny('só quem tem acesso às configurações pode alterar os dados da loja.');
  end if;
  if new.invite_code is distinct from old.invite_code and not internal.is_manager(old.id) then
    perform internal.deny('só o dono ou um gerente pode gerar um novo código de convite.');
  end if;
  return new;
end
$$;

-- Members: managers change roles and tabs and remove people; nobody touches
-- the owner's row, makes someone owner, or changes their own access.
create function internal.rule_team_members_write() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if not internal.is_manager(old.team_id) then
    perform internal.deny('só o dono ou um gerente pode alterar a equipe.');
  end if;
  if old.role = 'owner' then
    perform internal.deny('o dono da loja não pode ser alterado nem removido da equipe.');
  end if;
  if tg_op = 'DELETE' then
    return old;
  end if;
  if old.user_id = auth.uid() then
    perform internal.deny('ninguém pode alterar o próprio acesso.');
  end if;
  if new.role = 'owner' then
    perform internal.deny('a loja só muda de dono pela transferência de propriedade.');
  end if;
  return new;
end
$$;

-- Join requests: a manager may refuse a pending request, nothing else.
-- Approval goes through its own function, which makes the membership too.
create function internal.rule_join_requests_write() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if not internal.is_manager(old.team_id) then
    perform internal.deny('só o dono ou um gerente pode responder a solicitações de entrada.');
  end if;
  if not (old.status = 'pending' and new.status = 'rejected') then
    perform internal.deny('uma solicitação só pode ser recusada enquanto está pendente.');
  end if;
  return new;
end
$$;

-- Reservations are the only table change a terminal makes directly; opening
-- and freeing follow the orders. A reservation never lands on a table with an
-- open tab, whatever the terminal believed it saw.
create function internal.rule_tables_write() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if old.status = 'occupied' then
    raise exception 'Mesa % está ocupada.', old.table_number using errcode = 'check_violation';
  end if;
  if new.status <> 'reserved' then
    perform internal.deny('mesas só podem ser reservadas por aqui; abrir e liberar mesas segue os pedidos.');
  end if;
  return new;
end
$$;

-- Each table's rule, fired only for writes straight from a terminal.
do $$
declare
  rule record;
begin
  for rule in select * from (values
    ('restaurant_categories', 'insert or update or delete', 'rule_restricted_write(''managers'', ''categorias'')'),
    ('restaurant_products', 'insert or update or delete', 'rule_restricted_write(''managers'', ''produtos'')'),
    ('restaurant_product_ingredients', 'insert or update or delete', 'rule_restricted_write(''managers'', ''fichas técnicas'')'),
    ('restaurant_loyalty_settings', 'insert or update or delete',
     'rule_restricted_write(''managers'', ''o programa de fidelidade'')'),
    ('restaurant_delivery_areas', 'insert or update or delete', 'rule_restricted_write(''managers'', ''áreas de entrega'')'),
    ('restaurant_couriers', 'insert or update or delete', 'rule_restricted_write(''settings'', ''entregadores'')'),
    ('restaurant_stock_items', 'insert or update', 'rule_stock_items_write()'),
    ('teams', 'update', 'rule_teams_write()'),
    ('team_members', 'update or delete', 'rule_team_members_write()'),
    ('team_join_requests', 'update', 'rule_join_requests_write()'),
    ('restaurant_tables', 'update', 'rule_tables_write()')) as r (table_name, events, rule_call) loop
    execute format('create trigger role_rule before %s on public.%I
                    for each row when (internal.is_client_write()) execute function internal.%s',
                   rule.events, rule.table_name, rule.rule_call);
  end loop;
end
$$;

-- A row may point only at rows of its own store. Arguments: the column, the
-- referenced table and the name of the referenced thing in messages.
create function internal.require_same_team() returns trigger
language plpgsql
set search_path = ''
as $$
declare
  referenced_id text := to_jsonb(new) ->> tg_argv[0];
  referenced_team uuid;
begin
  if referenced_id is null then
    return new;
  end if;
  execute format('select team_id from public.%I where id = $1', tg_argv[1]) into referenced_team using referenced_id::uuid;
  perform internal.require_store_row(referenced_team, new.team_id, tg_argv[2]);
  return new;
end
$$;

create trigger same_team_category before insert or update of category_id, team_id on public.restaurant_products
for each row execute function internal.require_same_team('category_id', 'restaurant_categories', 'Categoria');
create trigger same_team_courier before insert or update of courier_id on public.restaurant_orders
for each row execute function internal.require_same_team('courier_id', 'restaurant_couriers', 'Entregador');
create trigger same_team_table before insert or update of table_id on public.restaurant_orders
for each row execute function internal.require_same_team('table_id', 'restaurant_tables', 'Mesa');
create trigger same_team_customer before insert or update of customer_id on public.restaurant_orders
for each row execute function internal.require_same_team('customer_id', 'restaurant_customers', 'Cliente');

-- Sample rows become the store's own once someone edits what they describe
-- (not when stock is entered or availability switched).
create function internal.claim_sample_row() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if old.exemplo and internal.is_client_write()
     and (to_jsonb(new) - array['quantity', 'updated_at', 'is_available'])
         is distinct from (to_jsonb(old) - array['quantity', 'updated_at', 'is_available']) then
    new.exemplo := false;
  end if;
  return new;
end
$$;

create trigger claim_sample_row before update on public.restaurant_products
for each row execute function internal.claim_sample_row();
create trigger claim_sample_row before update on public.restaurant_stock_items
for each row execute function internal.claim_sample_row();

-- Cash: movements go only into an open drawer of the same store, and a closed
-- drawer never changes again.
-- It locks the session row against a closing running at the same moment, which
-- needs the owner's rights.
create function internal.guard_cash_movement() returns trigger
language plpgsql security definer
set search_path = ''
as $$
declare
  session public.restaurant_cash_sessions;
begin
  select * into session from public.restaurant_cash_sessions s where s.id = new.session_id for share;
  perform internal.require_store_row(session.team_id, new.team_id, 'Caixa');
  if session.fechada_em is not null then
    raise exception 'Este caixa já foi fechado.' using errcode = 'check_violation';
  end if;
  return new;
end
$$;

create trigger guard_cash_movement before insert on public.restaurant_cash_movements
for each row execute function internal.guard_cash_movement();

create function internal.freeze_closed_cash_session() returns trigger
language plpgsql
as $$
begin
  if old.fechada_em is not null then
    raise exception 'Este caixa já foi fechado.' using errcode = 'check_violation';
  end if;
  return new;
end
$$;

create trigger freeze_closed_cash_session before update on public.restaurant_cash_sessions
for each row execute function internal.freeze_closed_cash_session();

