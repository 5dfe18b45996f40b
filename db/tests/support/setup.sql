-- Test helpers, installed once per suite run after the schema. pgTAP lives in
-- its own schema so the request roles can reach it without exposing it to the
-- application's default privileges.
create schema tap;
create extension pgtap schema tap;
create schema tests;
grant usage on schema tap, tests to public;

-- A confirmed account with a profile (made by the sign-up trigger).
create function tests.create_user(email text, first_name text default 'Ana', last_name text default 'Teste')
returns uuid
language sql
as $$
  insert into auth.users (email, encrypted_password, email_confirmed_at, raw_user_meta_data)
  values (lower(email), 'not-a-real-hash', now(), jsonb_build_object('first_name', first_name, 'last_name', last_name))
  returning id
$$;

-- Switches to the request role of a user (null: anonymous) with the claims
-- the platform server would set, for the rest of the transaction or until
-- tests.act_as_suite().
create function tests.act_as(who uuid) returns void
language plpgsql
as $$
begin
  perform set_config('request.jwt.claims',
    case when who is null then '{"role": "anon"}'
         else jsonb_build_object('sub', who, 'role', 'authenticated', 'aud', 'authenticated')::text end, true);
  perform set_config('role', case when who is null then 'anon' else 'authenticated' end, true);
end
$$;

-- Back to the suite's own (superuser) session after tests.act_as.
create function tests.act_as_suite() returns void
language sql
as $$
  select set_config('role', 'none', true), set_config('request.jwt.claims', '', true)
$$;

-- Runs a statement as a user and reports what happened: "rows:N" with the
-- number of rows it touched or returned, or "error:SQLSTATE message".
create function tests.attempt_as(who uuid, statement text) returns text
language plpgsql
as $$
declare
  touched bigint;
  outcome text;
begin
  perform tests.act_as(who);
  begin
    execute statement;
    get diagnostics touched = row_count;
    outcome := 'rows:' || touched;
  exception when others then
    outcome := 'error:' || sqlstate || ' ' || sqlerrm;
  end;
  perform tests.act_as_suite();
  return outcome;
end
$$;

-- Runs a query as a user and returns its first column of its first row as
-- JSON (null when no row). Errors propagate.
create function tests.value_as(who uuid, query text) returns jsonb
language plpgsql
as $$
declare
  result jsonb;
begin
  perform tests.act_as(who);
  execute format('select to_jsonb(q.*) -> (select key from jsonb_each(to_jsonb(q.*)) limit 1) from (%s) q limit 1', query) into result;
  perform tests.act_as_suite();
  return result;
end
$$;

-- Runs a query as a user and returns all its rows as a JSON array.
create function tests.rows_as(who uuid, query text) returns jsonb
language sql
as $$
  select tests.value_as(who, format('select coalesce(jsonb_agg(to_jsonb(q.*)), ''[]'') from (%s) q', query))
$$;

-- A store owned by a new user; returns the store id.
create function tests.create_store(owner uuid, store_name text default 'Loja Teste') returns uuid
language plpgsql
as $$
declare
  team uuid;
begin
  team := tests.value_as(owner, format('select public.create_restaurant_team(%L)', store_name)) #>> '{}';
  return team;
end
$$;

-- Adds a member with a role directly (as the approval procedure would).
create function tests.add_member(team uuid, who uuid, member_role text, tabs jsonb default null) returns uuid
language sql
as $$
  insert into public.team_members (team_id, user_id, role, permissions)
  values (team, who, member_role, case when tabs is null then null else jsonb_build_object('abas', tabs) end)
  returning id
$$;

grant execute on all functions in schema tap, tests to public;

-- A new user who joins the store with a role; returns the user id.
create function tests.create_member(team uuid, email text, member_role text, tabs jsonb default null) returns uuid
language plpgsql
as $$
declare
  who uuid := tests.create_user(email);
begin
  perform tests.add_member(team, who, member_role, tabs);
  return who;
end
$$;

-- One row in every store table, written directly (as the suite's superuser),
-- for tests that need a store with something in it. Returns the ids by name.
create function tests.fill_store(team uuid) returns jsonb
language plpgsql
as $$
declare
  ids jsonb := '{}';
  new_id uuid;
begin
  insert into public.restaurant_categories (team_id, name) values (team, 'Lanches') returning id into new_id;
  ids := ids || jsonb_build_object('category', new_id);
  insert into public.restaurant_products (team_id, category_id, name, price, prep_time, emoji)
  values (team, new_id, 'X-Burger', 28.90, 18, '🍔') returning id into new_id;
  ids := ids || jsonb_build_object('product', new_id);
  -- A past sale, made before the product had its sheet: it took no stock.
  insert into public.restaurant_orders (team_id, order_number, channel, customer_name, total, subtotal)
  values (team, 900, 'counter', 'Balcão', 28.90, 28.90) returning id into new_id;
  ids := ids || jsonb_build_object('order', new_id);
  insert into public.restaurant_order_items (team_id, order_id, product_id, product_name, quantity, unit_price)
  values (team, new_id, (ids ->> 'product')::uuid, 'X-Burger', 1, 28.90);
  insert into public.restaurant_stock_items (team_id, name, category, unit, quantity, minimum, maximum, cost_price)
  values (team, 'Pão', 'Padaria', 'un', 30, 10, 60, 1.20) returning id into new_id;
  ids := ids || jsonb_build_object('stock_item', new_id);
  insert into public.restaurant_product_ingredients (team_id, product_id, stock_item_id, quantity)
  values (team, (ids ->> 'product')::uuid, new_id, 1) returning id into new_id;
  ids := ids || jsonb_build_object('ingredient', new_id);
  insert into public.restaurant_stock_movements (team_id, stock_item_id, movement_type, quantity, reason)
  values (team, (ids ->> 'stock_item')::uuid, 'in', 5, 'compra') returning id into new_id;
  ids := ids || jsonb_build_object('stock_movement', new_id);
  insert into public.restaurant_tables (team_id, table_number) values (team, 1) returning id into new_id;
  ids := ids || jsonb_build_object('table', new_id);
  insert into public.restaurant_couriers (team_id, nome) values (team, 'Beto') returning id into new_id;
  ids := ids || jsonb_build_object('courier', new_id);
  insert into public.restaurant_delivery_areas (team_id, bairro, taxa) values (team, 'Centro', 5) returning id into new_id;
  ids := ids || jsonb_build_object('delivery_area', new_id);
  insert into public.restaurant_customers (team_id, name) values (team, 'Carla') returning id into new_id;
  ids := ids || jsonb_build_object('customer', new_id);
  insert into public.restaurant_loyalty_settings (team_id, ativo) values (team, true);
  insert into public.restaurant_bill_payments (team_id, order_id, valor, metodo) values (team, (ids ->> 'order')::uuid, 10, 'Pix');
  insert into public.restaurant_cash_sessions (team_id, valor_inicial) values (team, 100) returning id into new_id;
  ids := ids || jsonb_build_object('cash_session', new_id);
  insert into public.restaurant_cash_movements (team_id, session_id, tipo, valor) values (team, new_id, 'sangria', 20);
  return ids;
end
$$;

-- Everything a store holds, as one text: equal before and after means the
-- store was not touched.
create function tests.store_fingerprint(team uuid) returns text
language plpgsql
as $$
declare
  store_table text;
  part text;
  whole text := '';
begin
  for store_table in
    select c.table_name from information_schema.columns c
    where c.table_schema = 'public' and c.column_name = 'team_id'
      and c.table_name in (select table_name from information_schema.tables where table_schema = 'public' and table_type = 'BASE TABLE')
    order by c.table_name
  loop
    execute format('select coalesce(string_agg(md5(t::text), '','' order by md5(t::text)), '''') from public.%I t where team_id = $1',
                   store_table) into part using team;
    whole := whole || store_table || ':' || part || ';';
  end loop;
  execute 'select md5(t::text) from public.teams t where id = $1' into part using team;
  return md5(whole || part);
end
$$;

grant execute on all functions in schema tests to public;
