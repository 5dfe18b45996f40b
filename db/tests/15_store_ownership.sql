-- The owner hands the store over or closes it; nobody else can.
begin;
set local search_path = public, tap, tests;
select plan(18);

select tests.create_user('dona@example.com', 'Dona', 'Ana') as owner \gset
select tests.create_user('gerente@example.com', 'Gil', 'Gerente') as admin \gset
select tests.create_user('caixa@example.com', 'Cai', '') as cashier \gset
select tests.create_user('outra@example.com') as stranger \gset
select tests.create_store(:'owner', 'Cantina Boa') as team \gset
select tests.create_store(:'stranger', 'Outra') as other_team \gset
select tests.add_member(:'team', :'admin', 'admin') is not null as added \gset
select tests.add_member(:'team', :'cashier', 'cashier') is not null as added \gset
select tests.fill_store(:'team') is not null as filled \gset
select tests.fill_store(:'other_team') is not null as filled_other \gset
select tests.store_fingerprint(:'other_team') as other_fingerprint \gset

select is(tests.value_as(:'owner', format('select store_deletion_summary(%L)', :'team')) - 'eventos_de_auditoria',
          '{"nome": "Cantina Boa", "pedidos": 1, "produtos": 1, "insumos": 1, "clientes": 1, "mesas": 1, "membros": 3}',
          'the summary counts what closing would delete');
select cmp_ok((tests.value_as(:'owner', format('select store_deletion_summary(%L)', :'team')) ->> 'eventos_de_auditoria')::integer, '>', 0,
              'including the audit trail');
select alike(tests.attempt_as(:'admin', format('select store_deletion_summary(%L)', :'team')), 'error:42501 Acesso negado: só o dono%',
             'a manager cannot see the closing summary');
select is(tests.rows_as(:'owner', format('select * from store_transfer_candidates(%L)', :'team')),
          jsonb_build_array(jsonb_build_object('user_id', :'cashier', 'nome', 'Cai', 'email', 'caixa@example.com'),
                            jsonb_build_object('user_id', :'admin', 'nome', 'Gil Gerente', 'email', 'gerente@example.com')),
          'the candidates are the other members, with names and e-mails');

-- Transfer.
create temp table transfers (who uuid, new_owner uuid, confirmation text, expected text, description text);
insert into transfers values
  (:'admin', :'admin', 'gerente@example.com', 'error:42501 Acesso negado: só o dono%', 'by a manager'),
  (:'owner', :'stranger', 'outra@example.com', 'error:23514 A pessoa escolhida não faz parte desta loja.', 'to someone outside the store'),
  (:'owner', :'owner', 'dona@example.com', 'error:23514 A pessoa escolhida não faz parte desta loja.', 'to the owner'),
  (:'owner', :'admin', 'gerente@example.org', 'error:23514 A confirmação não confere%', 'with a wrong confirmation');
select alike(tests.attempt_as(who, format('select transfer_store_ownership(%L, %L, %L)', :'team', new_owner, confirmation)),
             expected, 'a transfer is refused ' || description)
from transfers;
select is(tests.attempt_as(:'owner', format('select transfer_store_ownership(%L, %L, %L)', :'team', :'admin', '  GERENTE@example.com ')),
          'rows:1', 'the owner hands the store over (confirmation trimmed, any case)');
select results_eq(format($$select t.owner_id, (select role from team_members where user_id = %L), (select role from team_members where user_id = %L)
                          from teams t where t.id = %L$$, :'owner', :'admin', :'team'),
                  format($$values (%L::uuid, 'admin', 'owner')$$, :'admin'),
                  'the new owner owns it and the former owner stays as a manager');

-- Closing.
select alike(tests.attempt_as(:'owner', format('select close_store(%L, %L)', :'team', 'Cantina Boa')), 'error:42501 Acesso negado: só o dono%',
             'the former owner can no longer close the store');
select alike(tests.attempt_as(:'admin', format('select close_store(%L, %L)', :'team', 'Cantina')), 'error:23514 A confirmação não confere%',
             'closing needs the store''s name');
select is(tests.attempt_as(:'admin', format('select close_store(%L, %L)', :'team', ' cantina boa ')), 'rows:1', 'the owner closes the store');
select is((select count(*)::integer from teams where id = :'team'), 0, 'the store is gone');
select is((select sum(n)::integer from (
             select count(*) as n from restaurant_orders where team_id = :'team' union all
             select count(*) from restaurant_products where team_id = :'team' union all
             select count(*) from restaurant_cash_sessions where team_id = :'team' union all
             select count(*) from team_members where team_id = :'team') counts), 0,
          'with its orders, products, cash sessions and members');
select is((select count(*)::integer from audit_log where team_id = :'team'), 0, 'and its audit trail, not re-recorded');
select is(tests.store_fingerprint(:'other_team'), :'other_fingerprint', 'other stores are untouched');
select is((select count(*)::integer from auth.users where id in (:'owner', :'admin', :'cashier')), 3, 'the people keep their accounts');

select * from finish();
rollback;
