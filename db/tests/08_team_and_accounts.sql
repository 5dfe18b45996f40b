-- Creating a store, asking to join one, approving, listing requests, and
-- closing an account.
begin;
set local search_path = public, tap, tests;
select plan(30);

select tests.create_user('dona@example.com', 'Dona', 'Maria') as owner \gset
select tests.create_user('novo@example.com', 'Nilo', 'Novo') as newcomer \gset
select tests.create_user('indeciso@example.com') as undecided \gset
select tests.create_user('chutador@example.com') as guesser \gset

-- Creating a store.
select alike(tests.attempt_as(:'owner', $$select create_restaurant_team('   ')$$), 'error:23514 Informe o nome da loja.',
             'a store needs a name');
insert into team_join_requests (team_id, user_id)
select tests.create_store(:'undecided', 'Loja Antiga'), :'owner';
select tests.create_store(:'owner', '  Cantina  ') as team \gset
select results_eq(format($$select name, owner_id, metadata, invite_code ~ '^[ABCDEFGHJKLMNPQRSTUVWXYZ23456789]{8}$'
                          from teams where id = %L$$, :'team'),
                  format($$values ('Cantina', %L::uuid, '{}'::jsonb, true)$$, :'owner'),
                  'a new store keeps the trimmed name, its owner and an 8-character invite code');
select results_eq(format($$select user_id, role, permissions from team_members where team_id = %L$$, :'team'),
                  format($$values (%L::uuid, 'owner', null::jsonb)$$, :'owner'), 'the creator is the owner member');
select is((select count(*)::integer from team_join_requests where user_id = :'owner' and status = 'pending'), 0,
          'creating a store drops the creator''s pending request elsewhere');
select alike(tests.attempt_as(:'owner', $$select create_restaurant_team('Segunda')$$), 'error:23514 Você já faz parte de uma loja%',
             'a person belongs to one store at a time');
select alike(tests.attempt_as(null, $$select create_restaurant_team('Anônima')$$), 'error:42501%', 'anonymous callers cannot create stores');
select tests.create_member(:'team', 'gerente@example.com', 'admin') as admin \gset
select tests.create_member(:'team', 'caixa@example.com', 'cashier') as cashier \gset
select invite_code as code from teams where id = :'team' \gset

-- Asking to join.
create function pg_temp.ask(who uuid, code text) returns jsonb
language sql as $$
  select tests.value_as(who, format($q$select functions."request-join-with-code"(%L)$q$, jsonb_build_object('invite_code', code)))
$$;
select is(pg_temp.ask(:'newcomer', 'NOPE2345'), '{"error": "Código de convite inválido."}', 'an unknown code is refused with a text');
select is(pg_temp.ask(:'newcomer', '') , '{"error": "Por favor, digite o código de convite."}', 'an empty code is refused');
select is(pg_temp.ask(:'newcomer', lower(:'code')) - 'request_id', jsonb_build_object('team_id', :'team', 'status', 'pending'),
          'a valid code makes a pending request (read in upper case)');
select is(pg_temp.ask(:'newcomer', :'code') ->> 'status', 'pending', 'asking again is fine');
select is((select count(*)::integer from team_join_requests where user_id = :'newcomer'), 1, 'and keeps one request');
select is(pg_temp.ask(:'cashier', :'code'), '{"error": "Você já faz parte de uma loja."}', 'members of a store cannot ask');
select is(pg_temp.ask(:'undecided', :'code'), '{"error": "Você já faz parte de uma loja."}', 'neither can owners');
select is((select count(*)::integer from (select pg_temp.ask(:'guesser', 'GUESS' || n) from generate_series(100, 109) n) tries), 10,
          'ten wrong codes');
select is(pg_temp.ask(:'guesser', :'code') ->> 'error', 'Muitas tentativas com códigos inválidos. Aguarde alguns minutos e tente de novo.',
          'after ten wrong codes even the right one waits');
select alike(tests.attempt_as(null, format($$select functions."request-join-with-code"(%L)$$, jsonb_build_object('invite_code', :'code'))),
             'error:42501%', 'anonymous callers cannot ask');

-- The list managers see.
select is(tests.rows_as(:'admin', format('select id is not null as has_id, user_id, nome, email from pending_join_requests(%L)', :'team')),
          jsonb_build_array(jsonb_build_object('has_id', true, 'user_id', :'newcomer', 'nome', 'Nilo Novo', 'email', 'novo@example.com')),
          'managers see the pending request with the requester''s name and e-mail');
select is(tests.rows_as(:'cashier', format('select * from pending_join_requests(%L)', :'team')), '[]',
          'other members get an empty list rather than an error');

-- Approving.
select id as request from team_join_requests where user_id = :'newcomer' and status = 'pending' \gset
create function pg_temp.approve(who uuid, request text) returns jsonb
language sql as $$
  select tests.value_as(who, format($q$select functions."approve-join-request"(%L)$q$, jsonb_build_object('request_id', request)))
$$;
select is(pg_temp.approve(:'cashier', :'request') ->> 'error', 'Acesso negado: só o dono ou um gerente pode aprovar solicitações.',
          'a cashier cannot approve');
select is(pg_temp.approve(:'undecided', :'request') ->> 'error', 'Solicitação não encontrada.',
          'another store''s manager does not even find the request');
select is(pg_temp.approve(:'admin', 'not-an-id') ->> 'error', 'Solicitação não encontrada.', 'a malformed id finds nothing');
select is(pg_temp.approve(:'admin', :'request') - 'member_id', jsonb_build_object('team_id', :'team', 'user_id', :'newcomer'),
          'a manager approves');
select results_eq(format($$select m.role, m.permissions, r.status from team_members m, team_join_requests r
                          where m.user_id = %L and r.id = %L$$, :'newcomer', :'request'),
                  $$values ('member', null::jsonb, 'approved')$$, 'the requester is a member and the request is answered');
select is(pg_temp.approve(:'admin', :'request') ->> 'error', 'Esta solicitação já foi respondida.', 'a request is approved once');

-- Closing an account.
create function pg_temp.close_account(who uuid, confirmation text) returns jsonb
language sql as $$
  select tests.value_as(who, format($q$select functions."delete-account"(%L)$q$, jsonb_build_object('confirmation', confirmation)))
$$;
insert into restaurant_products (id, team_id, name, price) values ('00000000-0000-4000-8000-000000000001', :'team', 'Pastel', 8);
select tests.value_as(:'cashier', format($$select create_restaurant_order(p_team_id => %L, p_channel => 'counter',
  p_items => '[{"product_id": "00000000-0000-4000-8000-000000000001", "quantity": 1}]')$$, :'team')) ->> 'id' as cashier_order \gset
select is(pg_temp.close_account(:'cashier', 'outro@example.com') ->> 'error', 'A confirmação não confere com o seu e-mail.',
          'the confirmation must be the account''s e-mail');
select alike(pg_temp.close_account(:'owner', 'dona@example.com') ->> 'error', 'Enquanto você for dono de uma loja%',
             'an owner cannot close the account');
select is(pg_temp.close_account(:'cashier', '  CAIXA@example.com '), '{"ok": true}', 'a member closes the account (trimmed, any case)');
select is((select count(*)::integer from auth.users u where u.id = :'cashier')
          + (select count(*)::integer from profiles p where p.id = :'cashier')
          + (select count(*)::integer from team_members m where m.user_id = :'cashier'), 0,
          'the account, profile and membership are gone');
select is((select created_by from restaurant_orders where id = :'cashier_order'), :'cashier'::uuid,
          'orders the person took stay in the store');
select is((select actor_id from audit_log where entity = 'team_members' and action = 'delete' and changes ->> 'user_id' = :'cashier'),
          :'cashier'::uuid, 'leaving the store is in its audit trail');

select * from finish();
rollback;
