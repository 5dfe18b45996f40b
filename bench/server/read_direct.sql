select coalesce(json_agg(_r), '[]')::text from (
  select o.id, o.order_number, o.channel, o.customer_name, o.status, o.total, o.created_at,
    (select row_to_json(t) from (select table_number from bench_tables t where t.id = o.table_id) t) as bench_tables,
    (select row_to_json(c) from (select nome from bench_couriers c where c.id = o.courier_id) c) as bench_couriers,
    (select coalesce(json_agg(i), '[]') from (select quantity, product_name from bench_order_items i where i.order_id = o.id) i) as bench_order_items
  from bench_orders o order by o.created_at desc limit 500) _r;
