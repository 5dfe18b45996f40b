-- Orders that arrived through a marketplace, typed in at the store, and the
-- product availability switch.

create function internal.non_negative_amount(amount numeric, what text) returns numeric
language plpgsql immutable
as $$
begin
  if amount < 0 then
    raise exception '% não pode ser negativo.', what using errcode = 'check_violation';
  end if;
  return internal.cents(coalesce(amount, 0));
end
$$;

-- The lines as the marketplace sold them: name, quantity and the price paid
-- there. Nothing is priced from this store's menu.
create function internal.external_lines(items jsonb) returns setof internal.order_line
language plpgsql immutable
set search_path = ''
as $$
declare
  item jsonb;
  line_number integer := 0;
  quantity integer;
  raw_price text;
begin
  perform internal.require_nonempty_array(items, 'O pedido precisa de pelo menos um item.');
  for item in select value from jsonb_array_elements(items) loop
    line_number := line_number + 1;
    if jsonb_typeof(item) <> 'object' or nullif(btrim(item ->> 'name'), '') is null then
      raise exception 'Informe o nome do item %.', line_number using errcode = 'check_violation';
    end if;
    quantity := internal.line_quantity(item ->> 'quantity', line_number);
    raw_price := coalesce(item ->> 'unit_price', '0');
    if raw_price !~ '^\s*\d+(\.\d+)?\s*$' then
      raise exception 'Preço inválido no item %: use um valor a partir de zero.', line_number using errcode = 'check_violation';
    end if;
    return next (line_number, null::uuid, btrim(item ->> 'name'), quantity, internal.cents(raw_price::numeric))::internal.order_line;
  end loop;
end
$$;

create function public.registrar_pedido_externo(
  p_team_id uuid,
  p_origem text,
  p_origem_pedido_id text,
  p_items jsonb,
  p_channel text,
  p_customer_name text default null,
  p_customer_phone text default null,
  p_endereco text default null,
  p_delivery_fee numeric default 0,
  p_discount numeric default 0,
  p_total numeric default null
) returns jsonb
language plpgsql security definer
set search_path = ''
as $$
declare
  origin text := lower(btrim(coalesce(p_origem, '')));
  external_id text := nullif(btrim(p_origem_pedido_id), '');
  lines internal.order_line[];
  delivery_fee numeric := internal.non_negative_amount(p_delivery_fee, 'A taxa de entrega');
  discount numeric := internal.non_negative_amount(p_discount, 'O desconto');
  subtotal numeric;
  registered public.restaurant_orders;
begin
  perform internal.require_member(p_team_id);
  if p_channel is null or p_channel not in ('delivery', 'counter') then
    raise exception 'Canal inválido: pedidos de aplicativo são de delivery ou balcão.' using errcode = 'check_violation';
  end if;
  if origin = '' then
    raise exception 'Informe de qual aplicativo veio o pedido.' using errcode = 'check_violation';
  end if;
  lines := array(select internal.external_lines(p_items));
  select internal.cents(sum(l.unit_price * l.quantity)) into subtotal from unnest(lines) l;

  perform internal.lock_order_counter(p_team_id);
  -- The same marketplace order typed twice (or resent after a lost reply).
  select * into registered from public.restaurant_orders o
  where o.team_id = p_team_id and o.origem = origin and o.origem_pedido_id = external_id;
  if registered.id is not null then
    raise exception 'O pedido % de % já foi registrado como #%.', external_id, origin, registered.order_number
      using errcode = 'unique_violation';
  end if;

  insert into public.restaurant_orders (
    team_id, order_number, channel, origem, origem_pedido_id, customer_name, customer_phone, endereco,
    subtotal, delivery_fee, discount, total, payment_status, tracking_code)
  values (
    p_team_id, internal.take_order_number(p_team_id), p_channel, origin, external_id,
    coalesce(nullif(btrim(p_customer_name), ''), case p_channel when 'counter' then 'Balcão' else 'Delivery' end),
    nullif(btrim(p_customer_phone), ''), nullif(btrim(p_endereco), ''),
    subtotal, delivery_fee, discount,
    -- The total the customer paid there wins over the sum of the lines.
    case when p_total is null then greatest(subtotal + delivery_fee - discount, 0)
         else internal.non_negative_amount(p_total, 'O total') end,
    -- The marketplace still owes the store this money.
    'pending', internal.unused_code(12, 'restaurant_orders', 'tracking_code'))
  returning * into registered;

  insert into public.restaurant_order_items (team_id, order_id, line, product_id, product_name, quantity, unit_price)
  select p_team_id, registered.id, l.line, null, l.product_name, l.quantity, l.unit_price from unnest(lines) l;

  return jsonb_build_object('id', registered.id, 'order_number', registered.order_number, 'tracking_code', registered.tracking_code);
end
$$;

create function public.set_product_availability(p_product_id uuid, p_available boolean) returns void
language plpgsql security definer
set search_path = ''
as $$
declare
  team uuid;
begin
  select p.team_id into team from public.restaurant_products p where p.id = p_product_id for update;
  perform internal.require_member_row(team, 'Produto');
  if p_available is null then
    raise exception 'Informe se o produto está disponível.' using errcode = 'check_violation';
  end if;
  update public.restaurant_products p set is_available = p_available where p.id = p_product_id;
end
$$;

revoke all on function public.registrar_pedido_externo(uuid, text, text, jsonb, text, text, text, text, numeric, numeric, numeric),
  public.set_product_availability(uuid, boolean) from public, anon;
grant execute on function public.registrar_pedido_externo(uuid, text, text, jsonb, text, text, text, text, numeric, numeric, numeric),
  public.set_product_availability(uuid, boolean) to authenticated;
