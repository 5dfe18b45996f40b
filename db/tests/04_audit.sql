-- The audit trail: who did what to the six audited tables, with readable
-- labels and per-column changes; nobody can alter it.
begin;
set local search_path = public, tap, tests;
select plan(14);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_user('gerente@example.com') as admin \gset
select tests.create_user('caixa@example.com') as cashier \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.add_member(:'team', :'admin', 'admin') as admin_row \gset
select tests.add_member(:'team', :'cashier', 'cashier') as cashier_row \gset
select gen_random_uuid() as product \gset

select is(tests.attempt_as(:'admin', format(
  'insert into restaurant_products (id, team_id, name, price, prep_time) values (%L, %L, %L, 28.90, 18)', :'product', :'team', 'X-Burger')),
  'rows:1', 'a manager adds a product');
select results_eq(format($$select actor_id, action, entity, label, changes ->> 'price' from audit_log
                           where entity_id = %L$$, :'product'),
                  format($$values (%L::uuid, 'insert', 'restaurant_products', 'X-Burger', '28.90')$$, :'admin'),
                  'an insert is recorded with its actor, label and values');

select is(tests.attempt_as(:'admin', format('update restaurant_products set price = 31.50, prep_time = 18 where id = %L', :'product')),
          'rows:1', 'a manager changes the price');
select is((select changes from audit_log where entity_id = :'product' and action = 'update'),
          '{"price": {"de": 28.90, "para": 31.50}}'::jsonb, 'an update records only the changed columns, as de/para');

select is(tests.attempt_as(:'admin', format('update restaurant_products set name = name where id = %L', :'product')), 'rows:1',
          'an update that changes nothing');
select is((select count(*)::integer from audit_log where entity_id = :'product'), 2, 'leaves no audit row');

delete from restaurant_products where id = :'product';
select results_eq(format($$select actor_id, label from audit_log where entity_id = %L and action = 'delete'$$, :'product'),
                  $$values (null::uuid, 'X-Burger')$$, 'a change made outside the application is recorded without an actor');

select results_eq(format($$select label, changes ->> 'user_id' from audit_log where entity_id = %L$$, :'cashier_row'),
                  format($$values ('cashier', %L)$$, :'cashier'), 'a new member is recorded with the role as label');

insert into restaurant_tables (team_id, table_number) values (:'team', 7) returning id as table_id \gset
select is((select label from audit_log where entity_id = :'table_id'), '7', 'a table is labelled by its number');
insert into restaurant_orders (team_id, order_number, channel) values (:'team', 41, 'counter') returning id as order_id \gset
select is((select label from audit_log where entity_id = :'order_id'), '41', 'an order is labelled by its number');

select is(tests.attempt_as(:'cashier', format('select * from audit_log where team_id = %L', :'team')), 'rows:0',
          'members who are not managers do not read the trail');
select ok(tests.attempt_as(:'admin', format('select * from audit_log where team_id = %L', :'team')) <> 'rows:0',
          'managers read the trail');
select throws_ok(format('update audit_log set label = %L where team_id = %L', 'apagado', :'team'), '42501', null,
                 'audit rows cannot be rewritten, even by the database owner');
select throws_ok('truncate audit_log', '42501', null, 'the audit trail cannot be truncated');

select * from finish();
rollback;
