-- What the platform provides: request roles, claim helpers, the profile made
-- at sign-up, the change-feed publication.
begin;
set local search_path = public, tap, tests;
select plan(20);

select is((select rolcanlogin from pg_roles where rolname = r), false, r || ' cannot log in by itself')
from unnest(array['anon', 'authenticated', 'service_role']) r;
select ok((select rolbypassrls from pg_roles where rolname = 'service_role'), 'service_role bypasses row-level security');

select set_config('request.jwt.claims', '{"sub": "6f1c1d3e-8a0e-4a53-9d0b-000000000001", "role": "authenticated", "email": "x@example.com"}', true) \g /dev/null
select is(auth.uid(), '6f1c1d3e-8a0e-4a53-9d0b-000000000001'::uuid, 'auth.uid() reads the sub claim');
select is(auth.role(), 'authenticated', 'auth.role() reads the role claim');
select is(auth.jwt() ->> 'email', 'x@example.com', 'auth.jwt() returns all claims');
select set_config('request.jwt.claim.sub', '6f1c1d3e-8a0e-4a53-9d0b-000000000002', true) \g /dev/null
select is(auth.uid(), '6f1c1d3e-8a0e-4a53-9d0b-000000000002'::uuid, 'a single-claim setting wins over the claim set');
select set_config('request.jwt.claim.sub', '', true) \g /dev/null
select set_config('request.jwt.claims', '', true) \g /dev/null
select is(auth.uid(), null, 'without claims there is no user');

-- Sign-up: the profile follows the account's metadata and e-mail.
insert into auth.users (id, email, raw_user_meta_data)
values ('6f1c1d3e-8a0e-4a53-9d0b-000000000003', 'bia@example.com', '{"first_name": " Bia ", "last_name": ""}');
select results_eq($$select first_name, last_name, email from profiles where id = '6f1c1d3e-8a0e-4a53-9d0b-000000000003'$$,
                  $$values ('Bia', '', 'bia@example.com')$$, 'sign-up makes the profile from the metadata');
update auth.users set email = 'bia.nova@example.com' where id = '6f1c1d3e-8a0e-4a53-9d0b-000000000003';
select is((select email from profiles where id = '6f1c1d3e-8a0e-4a53-9d0b-000000000003'), 'bia.nova@example.com',
          'an e-mail change reaches the profile');
delete from auth.users where id = '6f1c1d3e-8a0e-4a53-9d0b-000000000003';
select is((select count(*)::integer from profiles where id = '6f1c1d3e-8a0e-4a53-9d0b-000000000003'), 0,
          'removing the account removes the profile');
select throws_ok($$insert into auth.users (email) values ('Caps@Example.com')$$, '23514', null,
                 'e-mails are stored in lower case');

select set_eq($$select tablename::text from pg_publication_tables where pubname = 'supabase_realtime'$$,
              array['restaurant_orders', 'restaurant_tables', 'restaurant_products', 'restaurant_stock_items',
                    'restaurant_delivery_areas', 'restaurant_couriers',
                    'team_join_requests', 'teams', 'team_members'],
              'the change feed publishes the store tables, join requests, the store row and its members');

-- Anonymous callers reach only the tracking procedure among the procedures.
select is((select array_agg(p.proname::text order by p.proname) from pg_proc p
           where p.pronamespace = 'public'::regnamespace and has_function_privilege('anon', p.oid, 'execute')),
          array['acompanhar_pedido'], 'anon may execute only acompanhar_pedido');
select set_eq($$select p.proname::text from pg_proc p
                where p.pronamespace = 'public'::regnamespace and has_function_privilege('authenticated', p.oid, 'execute')$$,
              array['create_restaurant_team', 'pending_join_requests', 'create_restaurant_order', 'registrar_pedido_externo',
                    'set_product_availability', 'metricas_de_pedidos', 'saldos_de_pontos', 'resgatar_pontos', 'definir_mesas',
                    'mover_comanda', 'conta_da_comanda', 'receber_pagamento', 'abrir_caixa', 'resumo_do_caixa', 'fechar_caixa',
                    'seed_restaurant_demo', 'exemplo_contagem', 'remover_dados_de_exemplo', 'store_deletion_summary',
                    'store_transfer_candidates', 'transfer_store_ownership', 'close_store', 'acompanhar_pedido',
                    'registrar_entrada_estoque', 'cancelar_reserva', 'caixas_fechados', 'remover_produto',
                    'renomear_categoria', 'remover_categoria', 'restaurar_backup'],
              'signed-in users may execute exactly the store procedures');
select set_eq($$select p.proname::text from pg_proc p
                where p.pronamespace = 'internal'::regnamespace and has_function_privilege('authenticated', p.oid, 'execute')$$,
              array['deny', 'is_client_write', 'normalize_name', 'is_member', 'is_manager', 'may_edit_settings', 'current_team',
                    'current_team_is_managed', 'may_see_profile', 'status_rank', 'require_store_row'],
              'of the internal helpers, signed-in users reach only those their own requests need');
select results_eq($$select public from storage.buckets where id = 'atualizacoes'$$, $$values (true)$$,
                  'the update manifest bucket is public');
select is((select count(*)::integer from information_schema.role_table_grants
           where grantee = 'anon' and table_schema in ('public', 'auth', 'storage')), 0, 'anon holds no table privilege');
select is((select count(*)::integer from pg_tables where schemaname = 'public' and not rowsecurity), 0,
          'every table has row-level security');

select * from finish();
rollback;
