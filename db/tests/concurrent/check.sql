-- After several terminals created orders and entered goods in one store at
-- the same time: every number from 1 up was used exactly once, no client id
-- made two orders, every entry counted, and every repeat key paid once.
begin;
set local search_path = public, tap, tests;
select plan(12);

create temp view concurrent_orders as
select * from restaurant_orders where team_id = '0c0c0c0c-0000-4000-8000-0000000000aa';

select cmp_ok((select count(*)::integer from concurrent_orders), '>', 100, 'the terminals created their orders');
select set_eq($$select order_number from concurrent_orders$$,
              $$select generate_series(1, (select count(*)::integer from concurrent_orders))$$,
              'the order numbers are exactly 1 to the number of orders');
select is((select count(distinct order_number)::integer from concurrent_orders), (select count(*)::integer from concurrent_orders),
          'no order number is used twice');
select is((select count(distinct client_order_id)::integer from concurrent_orders), (select count(*)::integer from concurrent_orders),
          'no client id made two orders');
select is((select last_number from restaurant_order_counters where team_id = '0c0c0c0c-0000-4000-8000-0000000000aa'),
          (select max(order_number) from concurrent_orders), 'the counter stands at the last number');

select is((select quantity from restaurant_stock_items where id = '0c0c0c0c-0000-4000-8000-0000000000cc'), 210::numeric,
          'the 200 concurrent entries of one unit all added to the 10 in stock');
select is((select count(*)::integer from restaurant_stock_movements where stock_item_id = '0c0c0c0c-0000-4000-8000-0000000000cc'), 200,
          'each with its movement');

select is((select quantity from restaurant_stock_items where id = '0c0c0c0c-0000-4000-8000-0000000000dd'),
          10 - 0.25 * (select count(*) from concurrent_orders where status <> 'cancelled'),
          'the oil left is what the sales that stand took off the 10 litres, whatever raced');
select is((select count(*)::integer from restaurant_stock_movements
           where stock_item_id = '0c0c0c0c-0000-4000-8000-0000000000dd' and movement_type = 'out'),
          (select count(*)::integer from concurrent_orders), 'each order took its oil once, replays included');
select cmp_ok((select count(*)::integer from concurrent_orders where status = 'cancelled'), '>', 0,
              'some orders were cancelled while others sold');

create temp view concurrent_payments as
select * from restaurant_bill_payments where order_id = '0c0c0c0c-0000-4000-8000-0000000000ff';
select is((select count(*)::integer from concurrent_payments),
          (select count(*)::integer from internal.request_replies
           where team_id = '0c0c0c0c-0000-4000-8000-0000000000ee' and procedure = 'receber_pagamento'),
          'each repeat key paid once, however many terminals sent it at the same time');
select cmp_ok((select count(*)::integer from concurrent_payments), '<', 200,
              'the repeats recorded nothing of their own');
select * from finish();
rollback;
