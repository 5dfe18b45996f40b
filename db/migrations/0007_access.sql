-- Who reaches which rows. A signed-in user reaches the rows of the store they
-- belong to and nothing else; anonymous callers reach no table at all (the
-- public tracking procedure is their only door). Role rules that need more
-- than "is a member" live in triggers (next file), so that a forbidden write
-- fails with a clear text instead of silently changing nothing.

-- The store of the caller (a user belongs to at most one). Policies compare
-- with it through a sub-select, which the planner runs once per statement.
create function internal.current_team() returns uuid
language sql stable security definer
set search_path = ''
as $$
  select m.team_id from public.team_members m where m.user_id = auth.uid()
$$;

create function internal.current_team_is_managed() returns boolean
language sql stable security definer
set search_path = ''
as $$
  select coalesce((select m.role in ('owner', 'admin') from public.team_members m where m.user_id = auth.uid()), false)
$$;

-- Names are visible to the person themself, to co-members, and to the
-- managers of a store for the people who asked to join it or who appear in
-- its audit trail (former members would otherwise show as nobody).
create function internal.may_see_profile(person uuid) returns boolean
language sql stable security definer
set search_path = ''
as $$
  select person = auth.uid()
    or internal.shares_store_with(person)
    or (internal.current_team_is_managed() and (
      exists (select from public.team_join_requests r
              where r.user_id = person and r.team_id = internal.current_team())
      or exists (select from public.audit_log a
                 where a.actor_id = person and a.team_id = internal.current_team())))
$$;

-- Start from nothing: the platform's default privileges would otherwise give
-- the request roles every table.
revoke all on all tables in schema public from anon, authenticated;
grant all on all tables in schema public to service_role;

do $$
declare
  store_table text;
begin
  foreach store_table in array array[
    'restaurant_categories', 'restaurant_products', 'restaurant_product_ingredients', 'restaurant_stock_items',
    'restaurant_stock_movements', 'restaurant_tables', 'restaurant_couriers', 'restaurant_delivery_areas',
    'restaurant_customers', 'restaurant_loyalty_settings', 'restaurant_orders', 'restaurant_order_items',
    'restaurant_bill_payments', 'restaurant_cash_sessions', 'restaurant_cash_movements'] loop
    execute format('alter table public.%I enable row level security', store_table);
    execute format('create policy store_members on public.%I for all to authenticated
                    using (team_id = (select internal.current_team()))
                    with check (team_id = (select internal.current_team()))', store_table);
  end loop;
end
$$;

-- Tables with no client access at all: only procedures touch them.
alter table public.restaurant_order_counters enable row level security;
alter table public.restaurant_loyalty_ledger enable row level security;

alter table public.teams enable row level security;
create policy store_members on public.teams for all to authenticated
  using (id = (select internal.current_team()))
  with check (id = (select internal.current_team()));

alter table public.team_members enable row level security;
create policy store_members on public.team_members for all to authenticated
  using (team_id = (select internal.current_team()))
  with check (team_id = (select internal.current_team()));

alter table public.team_join_requests enable row level security;
create policy own_requests on public.team_join_requests for select to authenticated
  using (user_id = auth.uid());
create policy managers_answer on public.team_join_requests for all to authenticated
  using (team_id = (select internal.current_team()) and (select internal.current_team_is_managed()))
  with check (team_id = (select internal.current_team()) and (select internal.current_team_is_managed()));

alter table public.profiles enable row level security;
create policy visible_people on public.profiles for select to authenticated
  using (internal.may_see_profile(id));

alter table public.audit_log enable row level security;
create policy managers_read on public.audit_log for select to authenticated
  using (team_id = (select internal.current_team()) and (select internal.current_team_is_managed()));

-- Column by column, what the terminals may write. Anything else changes only
-- through the procedures.
grant select on public.teams to authenticated;
grant update (metadata, invite_code) on public.teams to authenticated;

grant select, delete on public.team_members to authenticated;
grant update (role, permissions) on public.team_members to authenticated;

grant select on public.team_join_requests to authenticated;
grant update (status) on public.team_join_requests to authenticated;

grant select on public.profiles to authenticated;

grant select on public.restaurant_categories to authenticated;
grant insert (id, team_id, name), update (team_id, name) on public.restaurant_categories to authenticated;

grant select on public.restaurant_products to authenticated;
grant insert (id, team_id, category_id, name, description, price, prep_time, emoji, cost_price, sku, barcode, setor),
      update (id, team_id, category_id, name, description, price, prep_time, emoji, cost_price, sku, barcode, setor)
  on public.restaurant_products to authenticated;

grant select, delete on public.restaurant_product_ingredients to authenticated;
grant insert (id, team_id, product_id, stock_item_id, quantity),
      update (team_id, product_id, stock_item_id, quantity)
  on public.restaurant_product_ingredients to authenticated;

grant select on public.restaurant_product_costs to authenticated;

grant select on public.restaurant_stock_items to authenticated;
grant insert (id, team_id, name, category, unit, quantity, minimum, maximum, cost_price, updated_at),
      update (id, team_id, name, category, unit, quantity, minimum, maximum, cost_price, updated_at)
  on public.restaurant_stock_items to authenticated;

grant select on public.restaurant_stock_movements to authenticated;
grant insert (team_id, stock_item_id, movement_type, quantity, reason) on public.restaurant_stock_movements to authenticated;

grant select on public.restaurant_customers to authenticated;
grant insert (id, team_id, name, phone, email, notes), update (id, team_id, name, phone, email, notes)
  on public.restaurant_customers to authenticated;

grant select on public.restaurant_loyalty_settings to authenticated;
grant insert (team_id, ativo, pontos_por_real, reais_por_ponto, minimo_para_resgatar, updated_at),
      update (team_id, ativo, pontos_por_real, reais_por_ponto, minimo_para_resgatar, updated_at)
  on public.restaurant_loyalty_settings to authenticated;

grant select, delete on public.restaurant_delivery_areas to authenticated;
grant insert (id, team_id, bairro, taxa, minutos, ativo), update (team_id, bairro, taxa, minutos, ativo)
  on public.restaurant_delivery_areas to authenticated;

grant select, delete on public.restaurant_couriers to authenticated;
grant insert (id, team_id, nome, telefone, ativo), update (team_id, nome, telefone, ativo)
  on public.restaurant_couriers to authenticated;

grant select on public.restaurant_orders to authenticated;
grant update (status, courier_id) on public.restaurant_orders to authenticated;

grant select on public.restaurant_order_items to authenticated;
grant select on public.restaurant_bill_payments to authenticated;

grant select on public.restaurant_tables to authenticated;
grant update (status, guests, reserved_for) on public.restaurant_tables to authenticated;

grant select on public.restaurant_cash_sessions to authenticated;
grant select on public.restaurant_cash_movements to authenticated;
grant insert (team_id, session_id, tipo, valor, motivo) on public.restaurant_cash_movements to authenticated;

grant select on public.audit_log to authenticated;

grant execute on function internal.current_team(), internal.current_team_is_managed(), internal.may_see_profile(uuid)
  to authenticated, service_role;
