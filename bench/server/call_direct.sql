\set n random(1, 2000)
select to_json(bench_order_total(:n))::text;
