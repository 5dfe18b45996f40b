-- Keeping the catalogue tidy from the program: removing a product, renaming
-- or removing a category, removing a stock item.

-- A removed product leaves the menu and the point of sale but stays in the
-- database, so past orders, reports and the audit trail keep pointing at it.
-- It can no longer be switched back on for sale.
alter table public.restaurant_products add column removido_em timestamptz;
alter table public.restaurant_products add constraint restaurant_products_removed_not_available
  check (removido_em is null or not is_available);

create function public.remover_produto(p_product_id uuid) returns void
language plpgsql security definer
set search_path = ''
as $$
declare
  team uuid;
begin
  select p.team_id into team from public.restaurant_products p where p.id = p_product_id for update;
  perform internal.require_member_row(team, 'Produto');
  perform internal.require_manager(team);
  update public.restaurant_products p set removido_em = coalesce(p.removido_em, now()), is_available = false
  where p.id = p_product_id;
end
$$;

-- The products a category name stands for on screen: those in the category
-- row of that name, and for "Outros" also those without a category.
create function internal.products_in_category(team uuid, category_name text) returns setof uuid
language sql stable
set search_path = ''
as $$
  select p.id from public.restaurant_products p
  left join public.restaurant_categories c on c.id = p.category_id
  where p.team_id = team
    and (c.name = category_name or (category_name = 'Outros' and p.category_id is null))
$$;

-- Renames a category. When the new name is already a category the two are
-- merged, since the terminals know categories only by name.
create function public.renomear_categoria(p_team_id uuid, p_nome text, p_novo_nome text) returns void
language plpgsql security definer
set search_path = ''
as $$
declare
  new_name text := btrim(coalesce(p_novo_nome, ''));
  target uuid;
begin
  perform internal.require_manager(p_team_id);
  if new_name = '' then
    raise exception 'Informe o novo nome da categoria.' using errcode = 'check_violation';
  end if;
  if new_name = p_nome then
    return;
  end if;
  if not exists (select from internal.products_in_category(p_team_id, p_nome))
     and not exists (select from public.restaurant_categories c where c.team_id = p_team_id and c.name = p_nome) then
    raise exception 'Categoria "%" não existe nesta loja.', p_nome using errcode = 'foreign_key_violation';
  end if;
  insert into public.restaurant_categories (team_id, name) values (p_team_id, new_name)
  on conflict (team_id, name) do update set name = excluded.name
  returning id into target;
  update public.restaurant_products p set category_id = target
  where p.id in (select internal.products_in_category(p_team_id, p_nome));
  delete from public.restaurant_categories c where c.team_id = p_team_id and c.name = p_nome;
end
$$;

-- Removes a category; its products stay on the menu under "Outros".
create function public.remover_categoria(p_team_id uuid, p_nome text) returns void
language plpgsql security definer
set search_path = ''
as $$
begin
  perform internal.require_manager(p_team_id);
  update public.restaurant_products p set category_id = null
  where p.id in (select internal.products_in_category(p_team_id, p_nome));
  delete from public.restaurant_categories c where c.team_id = p_team_id and c.name = p_nome;
end
$$;

revoke all on function public.remover_produto(uuid), public.renomear_categoria(uuid, text, text),
  public.remover_categoria(uuid, text) from public, anon;
grant execute on function public.remover_produto(uuid), public.renomear_categoria(uuid, text, text),
  public.remover_categoria(uuid, text) to authenticated;

-- Stock items are removed by whoever may create them; their sheet lines and
-- movements go with them (past orders keep their own lines).
grant delete on public.restaurant_stock_items to authenticated;
create trigger role_rule_delete before delete on public.restaurant_stock_items
for each row when (internal.is_client_write())
execute function internal.rule_restricted_write('settings', 'itens de estoque');
