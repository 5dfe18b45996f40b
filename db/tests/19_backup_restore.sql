-- Restoring a backup file: only a manager, only into an empty store, and
-- everything or nothing.
begin;
set local search_path = public, tap, tests;
select plan(19);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_store(:'owner', 'Loja Vazia') as team \gset
select tests.create_member(:'team', 'caixa@example.com', 'cashier') as cashier \gset
select tests.create_user('vizinha@example.com') as neighbour \gset
select tests.create_store(:'neighbour', 'Loja Vizinha') as other_team \gset

-- The content of a backup file as the program writes it (in-memory records).
create temporary table backup_file (conteudo jsonb);
grant select on backup_file to public;
insert into backup_file values ($json$
{
  "unidade": {"tradeName": "Cantina Nova", "phone": "(11) 4000-1000", "document": "12.345.678/0001-90", "serviceFee": 12},
  "produtos": [
    {"id": "10000000-0000-4000-8000-000000000001", "name": "X-Burger", "category": "Lanches", "price": 28.9, "prepTime": 18,
     "available": true, "emoji": "🍔", "description": "Pão brioche", "costPrice": 9.5, "sku": "XB-1", "barcode": null,
     "setor": "Chapa", "custoCalculado": null, "ingredientes": 0, "ingredientesSemCusto": 0},
    {"id": "10000000-0000-4000-8000-000000000002", "name": "Suco", "category": "Bebidas", "price": 9, "prepTime": 4,
     "available": true, "emoji": "🍹", "description": "", "costPrice": null, "sku": null, "barcode": "789000",
     "setor": null, "custoCalculado": null, "ingredientes": 0, "ingredientesSemCusto": 0}
  ],
  "mesas": [{"id": "a", "number": 1}, {"id": "b", "number": 2}, {"id": "c", "number": 3}],
  "insumos": [
    {"id": "20000000-0000-4000-8000-000000000001", "name": "Pão", "category": "Padaria", "unit": "un",
     "quantity": 30, "minimum": 10, "maximum": 60, "costPrice": 1.2, "updatedAt": "14/12 10:00"}
  ],
  "clientes": [
    {"id": "30000000-0000-4000-8000-000000000001", "name": "Carla Mendes", "phone": "11 98888-0000", "orders": 3, "total": 90},
    {"id": "30000000-0000-4000-8000-000000000002", "name": "Davi Rocha", "phone": "", "email": "davi@example.com", "notes": "sem cebola", "orders": 0, "total": 0}
  ],
  "pedidos": [{"id": "#1", "total": 28.9}]
}
$json$);

select tests.store_fingerprint(:'team') as empty_store \gset

select alike(tests.attempt_as(:'cashier', format('select restaurar_backup(%L, (select conteudo from backup_file), null)', :'team')),
             'error:42501 Acesso negado%', 'a cashier cannot restore');
select alike(tests.attempt_as(:'neighbour', format('select restaurar_backup(%L, (select conteudo from backup_file), null)', :'team')),
             'error:42501 Acesso negado%', 'the manager of another store cannot restore into this one');

-- One bad row anywhere leaves the store exactly as it was.
select is(tests.attempt_as(:'owner', format('select restaurar_backup(%L, %L::jsonb, null)', :'team', broken)), expected, reason)
from (values
  ((select jsonb_set(conteudo, '{clientes,1,name}', '" "') from backup_file),
   'error:23514 new row for relation "restaurant_customers" violates check constraint "restaurant_customers_name_not_blank"',
   'a blank customer name at the end'),
  ((select jsonb_set(conteudo, '{insumos,0,unit}', 'null') from backup_file),
   'error:23502 null value in column "unit" of relation "restaurant_stock_items" violates not-null constraint',
   'a stock item without its unit in the middle'),
  ((select jsonb_set(conteudo, '{insumos}', (conteudo -> 'insumos') || (conteudo -> 'insumos')) from backup_file),
   'error:23505 Já existe um insumo chamado "Pão" nesta loja: o backup não foi restaurado.',
   'two stock items of one name'),
  ((select jsonb_set(conteudo, '{clientes}', '{"name": "x"}') from backup_file),
   'error:23514 O backup está incompleto.', 'customers that are not a list'),
  ((select conteudo - 'produtos' from backup_file), 'error:23514 O backup está incompleto.', 'no product list')
) as cases (broken, expected, reason);
select is(tests.store_fingerprint(:'team'), :'empty_store', 'after every failed restore the store is untouched (no category, table or row left)');

select is(tests.value_as(:'owner', format('select restaurar_backup(%L, (select conteudo from backup_file), %L)', :'team', :'team')),
          '{"mesas": 3, "insumos": 1, "clientes": 2, "produtos": 2}', 'a good file restores and answers the counts');
select is(tests.rows_as(:'owner', format($$select p.id, p.name, c.name as category, p.price, p.prep_time, p.cost_price, p.sku,
                                                  p.barcode, p.setor, p.description, p.is_available
                                           from restaurant_products p left join restaurant_categories c on c.id = p.category_id
                                           where p.team_id = %L order by p.name$$, :'team')),
          $$[{"id": "10000000-0000-4000-8000-000000000002", "sku": null, "name": "Suco", "price": 9.00, "setor": null,
              "barcode": "789000", "category": "Bebidas", "prep_time": 4, "cost_price": null, "description": "", "is_available": true},
             {"id": "10000000-0000-4000-8000-000000000001", "sku": "XB-1", "name": "X-Burger", "price": 28.90, "setor": "Chapa",
              "barcode": null, "category": "Lanches", "prep_time": 18, "cost_price": 9.50, "description": "Pão brioche",
              "is_available": true}]$$,
          'products keep their ids, categories and fields when the file is of this store');
select is(tests.rows_as(:'owner', format('select table_number from restaurant_tables where team_id = %L order by 1', :'team')),
          '[{"table_number": 1}, {"table_number": 2}, {"table_number": 3}]', 'as many tables as the file has');
select is(tests.rows_as(:'owner', format('select id, name, category, unit, quantity, minimum, maximum, cost_price from restaurant_stock_items where team_id = %L', :'team')),
          '[{"id": "20000000-0000-4000-8000-000000000001", "name": "Pão", "unit": "un", "maximum": 60, "minimum": 10, "category": "Padaria", "quantity": 30, "cost_price": 1.2000}]',
          'the stock item with its levels and cost');
select is(tests.rows_as(:'owner', format('select name, phone, email, notes from restaurant_customers where team_id = %L order by name', :'team')),
          '[{"name": "Carla Mendes", "email": null, "notes": null, "phone": "11 98888-0000"}, {"name": "Davi Rocha", "email": "davi@example.com", "notes": "sem cebola", "phone": null}]',
          'customers, with empty texts stored as none');
select is((select metadata from teams where id = :'team'),
          '{"phone": "(11) 4000-1000", "document": "12.345.678/0001-90", "tradeName": "Cantina Nova", "serviceFee": 12}',
          'the store data');
select is((select count(*)::integer from restaurant_orders where team_id = :'team'), 0, 'orders are not re-created');

select is(tests.attempt_as(:'owner', format('select restaurar_backup(%L, (select conteudo from backup_file), null)', :'team')),
          'error:23514 Esta loja já tem dados. Restaurar só é possível numa loja vazia, para não sobrescrever o que existe.',
          'a store with data refuses a second restore');

-- The same file in another store: every row gets a new id, and a file that
-- claims to be of that store cannot reach this store's rows through their ids.
select is(tests.attempt_as(:'neighbour', format('select restaurar_backup(%L, (select conteudo from backup_file), %L)', :'other_team', :'other_team')),
          'error:23514 O produto 10000000-0000-4000-8000-000000000001 do backup pertence a outra loja.',
          'ids kept from a file cannot overwrite another store''s rows');
select is(tests.value_as(:'neighbour', format('select restaurar_backup(%L, (select conteudo from backup_file), %L)', :'other_team', :'team')),
          '{"mesas": 3, "insumos": 1, "clientes": 2, "produtos": 2}', 'the file of another store restores into an empty store');
select is((select count(*)::integer from (
             select id from restaurant_products where team_id = :'other_team'
             union all select id from restaurant_stock_items where team_id = :'other_team'
             union all select id from restaurant_customers where team_id = :'other_team') restored
           where id::text ~ '^[123]0000000-'), 0, 'with a new id for every product, stock item and customer');

select * from finish();
rollback;
