-- A stock entry in one step: the movement and the new quantity are written
-- together, and the quantity grows from the stored value, so two terminals
-- entering goods at once both count.
create function public.registrar_entrada_estoque(p_team_id uuid, p_stock_item_id uuid, p_quantidade numeric, p_motivo text default null)
returns numeric
language plpgsql security definer
set search_path = ''
as $$
declare
  item public.restaurant_stock_items;
begin
  perform internal.require_member(p_team_id);
  select * into item from public.restaurant_stock_items s where s.id = p_stock_item_id for update;
  perform internal.require_store_row(item.team_id, p_team_id, 'Item de estoque');
  if p_quantidade is null or p_quantidade < 0 then
    raise exception 'Quantidade inválida: informe um número a partir de zero.' using errcode = 'check_violation';
  end if;
  insert into public.restaurant_stock_movements (team_id, stock_item_id, movement_type, quantity, reason)
  values (p_team_id, item.id, 'in', p_quantidade, nullif(btrim(p_motivo), ''));
  update public.restaurant_stock_items s set quantity = s.quantity + p_quantidade, updated_at = now()
  where s.id = item.id
  returning s.quantity into item.quantity;
  return item.quantity;
end
$$;

revoke all on function public.registrar_entrada_estoque(uuid, uuid, numeric, text) from public, anon;
grant execute on function public.registrar_entrada_estoque(uuid, uuid, numeric, text) to authenticated;
