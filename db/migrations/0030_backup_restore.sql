-- Rebuilding an empty store from a backup file: the catalogue, the tables,
-- the stock items, the customers and the store data, in one transaction.
-- Written row by row from the program, a failure halfway left a store that
-- was no longer empty and so could not take the restore again; here any
-- failure leaves the store exactly as it was.

-- One list of the file's content; a list the file leaves out is empty, one
-- that is not a list means the file is damaged.
create function internal.backup_list(conteudo jsonb, list text) returns setof jsonb
language plpgsql immutable
set search_path = ''
as $$
begin
  if conteudo -> list is null or conteudo -> list = 'null'::jsonb then
    return;
  end if;
  if jsonb_typeof(conteudo -> list) <> 'array' then
    raise exception 'O backup está incompleto.' using errcode = 'check_violation';
  end if;
  return query select value from jsonb_array_elements(conteudo -> list);
end
$$;

-- A row's id: the file's own when the file came from this very store (the
-- rows are being put back where they were), a new one otherwise.
create function internal.backup_row_id(item jsonb, keep_ids boolean) returns uuid
language sql volatile
set search_path = ''
as $$
  select case when keep_ids then (item ->> 'id')::uuid else gen_random_uuid() end
$$;

create function internal.backup_text(value text) returns text
language sql immutable
set search_path = ''
as $$
  select nullif(value, '')
$$;

-- An id kept from the file must not reach a row of another store: such a row
-- is left untouched by the upserts below, and the restore stops here.
create function internal.require_restored(written boolean, what text, id uuid) returns void
language plpgsql
set search_path = ''
as $$
begin
  if not written then
    raise exception '% % do backup pertence a outra loja.', what, id using errcode = 'check_violation';
  end if;
end
$$;

create function public.restaurar_backup(p_team_id uuid, p_conteudo jsonb, p_loja_do_arquivo text default null)
returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  keep_ids boolean := p_loja_do_arquivo is not distinct from p_team_id::text;
  item jsonb;
  row_id uuid;
  category uuid;
  category_name text;
  products integer := 0;
  tables integer := 0;
  items integer := 0;
  customers integer := 0;
begin
  perform internal.require_manager(p_team_id);
  -- Two restores of one store at once would both find it empty.
  perform from public.teams t where t.id = p_team_id for update;
  if exists (select from public.restaurant_products p where p.team_id = p_team_id and p.removido_em is null)
     or exists (select from public.restaurant_customers c where c.team_id = p_team_id)
     or exists (select from public.restaurant_orders o where o.team_id = p_team_id) then
    raise exception 'Esta loja já tem dados. Restaurar só é possível numa loja vazia, para não sobrescrever o que existe.'
      using errcode = 'check_violation';
  end if;
  if jsonb_typeof(p_conteudo) is distinct from 'object' or jsonb_typeof(p_conteudo -> 'produtos') is distinct from 'array' then
    raise exception 'O backup está incompleto.' using errcode = 'check_violation';
  end if;

  for item in select * from internal.backup_list(p_conteudo, 'produtos') loop
    category := null;
    category_name := nullif(btrim(item ->> 'category'), '');
    if category_name is not null then
      insert into public.restaurant_categories as c (team_id, name) values (p_team_id, category_name)
      on conflict (team_id, name) do update set name = c.name
      returning c.id into category;
    end if;
    row_id := internal.backup_row_id(item, keep_ids);
    -- A product of this store removed since the file was made comes back on
    -- the menu, as it was in the file.
    insert into public.restaurant_products as p
      (id, team_id, category_id, name, description, price, prep_time, emoji, cost_price, sku, barcode, setor)
    values (row_id, p_team_id, category, item ->> 'name', item ->> 'description', (item ->> 'price')::numeric,
            (item ->> 'prepTime')::numeric::integer, item ->> 'emoji', (item ->> 'costPrice')::numeric,
            internal.backup_text(item ->> 'sku'), internal.backup_text(item ->> 'barcode'),
            internal.backup_text(item ->> 'setor'))
    on conflict (id) do update set
      category_id = excluded.category_id, name = excluded.name, description = excluded.description,
      price = excluded.price, prep_time = excluded.prep_time, emoji = excluded.emoji,
      cost_price = excluded.cost_price, sku = excluded.sku, barcode = excluded.barcode, setor = excluded.setor,
      is_available = p.is_available or p.removido_em is not null, removido_em = null
      where p.team_id = p_team_id;
    perform internal.require_restored(found, 'O produto', row_id);
    products := products + 1;
  end loop;

  tables := (select count(*) from internal.backup_list(p_conteudo, 'mesas'));
  if tables > 0 then
    perform public.definir_mesas(p_team_id, tables);
  end if;

  for item in select * from internal.backup_list(p_conteudo, 'insumos') loop
    row_id := internal.backup_row_id(item, keep_ids);
    -- Items are told apart by name on the inventory screen.
    if exists (select from public.restaurant_stock_items s
               where s.team_id = p_team_id and s.name = item ->> 'name' and s.id <> row_id) then
      raise exception 'Já existe um insumo chamado "%" nesta loja: o backup não foi restaurado.', item ->> 'name'
        using errcode = 'unique_violation';
    end if;
    insert into public.restaurant_stock_items as s
      (id, team_id, name, category, unit, quantity, minimum, maximum, cost_price)
    values (row_id, p_team_id, item ->> 'name', item ->> 'category', item ->> 'unit', (item ->> 'quantity')::numeric,
            (item ->> 'minimum')::numeric, (item ->> 'maximum')::numeric, (item ->> 'costPrice')::numeric)
    on conflict (id) do update set
      name = excluded.name, category = excluded.category, unit = excluded.unit, quantity = excluded.quantity,
      minimum = excluded.minimum, maximum = excluded.maximum, cost_price = excluded.cost_price, updated_at = now()
      where s.team_id = p_team_id;
    perform internal.require_restored(found, 'O insumo', row_id);
    items := items + 1;
  end loop;

  for item in select * from internal.backup_list(p_conteudo, 'clientes') loop
    row_id := internal.backup_row_id(item, keep_ids);
    insert into public.restaurant_customers as c (id, team_id, name, phone, email, notes)
    values (row_id, p_team_id, item ->> 'name', internal.backup_text(item ->> 'phone'),
            internal.backup_text(item ->> 'email'), internal.backup_text(item ->> 'notes'))
    on conflict (id) do update set
      name = excluded.name, phone = excluded.phone, email = excluded.email, notes = excluded.notes
      where c.team_id = p_team_id;
    perform internal.require_restored(found, 'O cliente', row_id);
    customers := customers + 1;
  end loop;

  if jsonb_typeof(p_conteudo -> 'unidade') = 'object' then
    update public.teams t set metadata = p_conteudo -> 'unidade' where t.id = p_team_id;
  end if;

  return jsonb_build_object('produtos', products, 'mesas', tables, 'insumos', items, 'clientes', customers);
end
$$;

revoke all on function public.restaurar_backup(uuid, jsonb, text) from public, anon;
grant execute on function public.restaurar_backup(uuid, jsonb, text) to authenticated;
