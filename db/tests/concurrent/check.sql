-- After several terminals created orders in one store at the same time:
-- every number from 1 up was used exactly once, and no client id made two
-- orders.
begin;
set local search_path = public, tap, tests;
select plan(5);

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

select * from finish();
rollback;
