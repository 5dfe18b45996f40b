-- Sample data: a small menu with stock items and technical sheets that a new
-- store can start from, the same in every store. Sample rows carry
-- `exemplo`; removing the sample never touches what the store made itself.

create function public.seed_restaurant_demo(p_team_id uuid) returns void
language plpgsql security definer
set search_path = ''
as $$
begin
  perform internal.require_manager(p_team_id);

  insert into public.restaurant_categories (team_id, name)
  select p_team_id, c from unnest(array['Lanches', 'Combos', 'Pizzas', 'Porções', 'Bebidas', 'Sobremesas', 'Pratos']) c
  on conflict (team_id, name) do nothing;

  -- Products the store already has under the same name are left alone, so
  -- seeding twice adds nothing.
  insert into public.restaurant_products (team_id, category_id, name, description, price, prep_time, emoji, is_available, exemplo)
  select p_team_id, c.id, s.name, s.description, s.price, s.prep_time, s.emoji, s.available, true
  from (values
    ('X-Burger Artesanal', 'Lanches', 28.90, 18, '🍔', 'Pão brioche, carne 160g, queijo e molho da casa', true),
    ('X-Salada Especial', 'Lanches', 31.90, 20, '🥪', 'Carne, queijo, salada fresca, bacon e molho especial', true),
    ('Combo da Casa', 'Combos', 42.90, 22, '🍟', 'X-Burger, batata crocante e refrigerante', true),
    ('Pizza Calabresa', 'Pizzas', 49.90, 28, '🍕', 'Molho artesanal, muçarela, calabresa e cebola', true),
    ('Pizza Marguerita', 'Pizzas', 47.90, 26, '🍕', 'Muçarela, tomate, manjericão e azeite', true),
    ('Porção de Fritas', 'Porções', 24.90, 14, '🍟', 'Batata crocante com páprica e molho especial', true),
    ('Isca de Frango', 'Porções', 34.90, 18, '🍗', 'Frango empanado sequinho com molho de alho', true),
    ('Refrigerante Lata', 'Bebidas', 6.50, 2, '🥤', 'Coca-Cola, Guaraná ou Sprite', true),
    ('Suco Natural', 'Bebidas', 10.90, 6, '🍹', 'Laranja, limão, maracujá ou morango', true),
    ('Brownie com Sorvete', 'Sobremesas', 18.90, 8, '🍨', 'Brownie quente, sorvete de creme e calda', true),
    ('Milk-shake', 'Sobremesas', 19.90, 9, '🥤', 'Chocolate, morango ou doce de leite', true),
    ('Salada Caesar', 'Pratos', 29.90, 12, '🥗', 'Folhas, frango grelhado, parmesão e croutons', false)
  ) s (name, category, price, prep_time, emoji, description, available)
  join public.restaurant_categories c on c.team_id = p_team_id and c.name = s.category
  where not exists (select from public.restaurant_products p where p.team_id = p_team_id and p.name = s.name);

  insert into public.restaurant_stock_items (team_id, name, category, unit, quantity, minimum, maximum, cost_price, exemplo)
  select p_team_id, s.name, s.category, s.unit, s.quantity, s.minimum, s.maximum, s.cost_price, true
  from (values
    ('Hambúrguer 160g', 'Carnes', 'un', 42, 20, 80, 4.50),
    ('Pão brioche', 'Padaria', 'un', 34, 20, 70, 1.20),
    ('Batata congelada', 'Congelados', 'kg', 8, 10, 35, 12.00),
    ('Muçarela', 'Frios', 'kg', 6, 8, 25, 38.00),
    ('Refrigerante lata', 'Bebidas', 'un', 96, 36, 144, 2.80),
    ('Calabresa', 'Carnes', 'kg', 14, 6, 25, 32.00),
    ('Tomate', 'Hortifruti', 'kg', 4, 5, 18, 8.00)
  ) s (name, category, unit, quantity, minimum, maximum, cost_price)
  on conflict (team_id, name) do nothing;

  insert into public.restaurant_product_ingredients (team_id, product_id, stock_item_id, quantity)
  select p_team_id, p.id, i.id, s.quantity
  from (values
    ('X-Burger Artesanal', 'Hambúrguer 160g', 1), ('X-Burger Artesanal', 'Pão brioche', 1),
    ('X-Salada Especial', 'Hambúrguer 160g', 1), ('X-Salada Especial', 'Pão brioche', 1), ('X-Salada Especial', 'Tomate', 0.05),
    ('Combo da Casa', 'Hambúrguer 160g', 1), ('Combo da Casa', 'Pão brioche', 1), ('Combo da Casa', 'Batata congelada', 0.2),
    ('Combo da Casa', 'Refrigerante lata', 1),
    ('Pizza Calabresa', 'Muçarela', 0.25), ('Pizza Calabresa', 'Calabresa', 0.15),
    ('Pizza Marguerita', 'Muçarela', 0.3), ('Pizza Marguerita', 'Tomate', 0.15),
    ('Porção de Fritas', 'Batata congelada', 0.4),
    ('Refrigerante Lata', 'Refrigerante lata', 1)
  ) s (product, item, quantity)
  join public.restaurant_products p on p.team_id = p_team_id and p.name = s.product and p.exemplo
  join public.restaurant_stock_items i on i.team_id = p_team_id and i.name = s.item and i.exemplo
  on conflict (product_id, stock_item_id) do nothing;
end
$$;

create function public.exemplo_contagem(p_team_id uuid) returns jsonb
language plpgsql stable security definer
set search_path = ''
as $$
begin
  perform internal.require_member(p_team_id);
  return jsonb_build_object(
    'produtos', (select count(*) from public.restaurant_products p where p.team_id = p_team_id and p.exemplo),
    'insumos', (select count(*) from public.restaurant_stock_items s where s.team_id = p_team_id and s.exemplo),
    'proprios', (select count(*) from public.restaurant_products p where p.team_id = p_team_id and not p.exemplo));
end
$$;

-- Removes the sample products and stock items. A sample stock item that a
-- product of the store's own uses in its technical sheet stays (removing it
-- would change the store's own recipe). Past orders keep the product names.
create function public.remover_dados_de_exemplo(p_team_id uuid) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  products_removed integer;
  items_removed integer;
begin
  perform internal.require_manager(p_team_id);
  delete from public.restaurant_products p where p.team_id = p_team_id and p.exemplo;
  get diagnostics products_removed = row_count;
  delete from public.restaurant_stock_items s
  where s.team_id = p_team_id and s.exemplo
    and not exists (select from public.restaurant_product_ingredients i where i.stock_item_id = s.id);
  get diagnostics items_removed = row_count;
  -- Sample categories left without products go too.
  delete from public.restaurant_categories c
  where c.team_id = p_team_id
    and c.name in ('Lanches', 'Combos', 'Pizzas', 'Porções', 'Bebidas', 'Sobremesas', 'Pratos')
    and not exists (select from public.restaurant_products p where p.category_id = c.id);
  return jsonb_build_object('produtos', products_removed, 'insumos', items_removed);
end
$$;

revoke all on function public.seed_restaurant_demo(uuid), public.exemplo_contagem(uuid), public.remover_dados_de_exemplo(uuid)
  from public, anon;
grant execute on function public.seed_restaurant_demo(uuid), public.exemplo_contagem(uuid), public.remover_dados_de_exemplo(uuid)
  to authenticated;
