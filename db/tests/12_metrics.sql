-- Report figures over all the store's orders of a period, days in the
-- terminal's time zone.
begin;
set local search_path = public, tap, tests;
select plan(11);

select tests.create_user('dona@example.com') as owner \gset
select tests.create_user('outra@example.com') as stranger \gset
select tests.create_store(:'owner', 'Loja') as team \gset
select tests.create_store(:'stranger', 'Outra') as other_team \gset

insert into restaurant_orders (team_id, order_number, total, status, channel, origem, payment_status, payment_method, created_at)
values
  (:'team', 1, 100, 'delivered', 'table', null, 'paid', 'Pix', '2026-03-10 12:00Z'),
  (:'team', 2, 50, 'new', 'counter', 'casa', 'paid', 'Dinheiro', '2026-03-10 15:00Z'),
  -- 23:30 on the 10th in São Paulo, already the 11th in UTC.
  (:'team', 3, 30, 'ready', 'delivery', 'ifood', 'pending', null, '2026-03-11 02:30Z'),
  (:'team', 4, 20, 'cancelled', 'counter', null, 'paid', 'Pix', '2026-03-11 13:00Z'),
  -- Paid without a method: still to be received in the reports.
  (:'team', 5, 40, 'delivered', 'delivery', 'ifood', 'paid', null, '2026-03-11 14:00Z'),
  (:'team', 6, 10, 'new', 'counter', '', 'paid', 'Dinheiro', '2026-03-11 16:00Z'),
  (:'team', 7, 999, 'delivered', 'counter', null, 'paid', 'Pix', '2026-02-01 12:00Z');

select is(tests.value_as(:'owner', format($$select metricas_de_pedidos(%L, '2026-03-01T00:00:00-03:00', '2026-03-31T23:59:59-03:00',
                                             'America/Sao_Paulo')$$, :'team')),
  '{"faturamento": 230.00, "pedidos": 5, "ticketMedio": 46.00, "cancelados": 1, "valorCancelado": 20.00,
    "taxaDeCancelamento": 16.67, "entregues": 2,
    "pagamentos": [{"forma": "Pix", "pedidos": 1, "valor": 100.00}, {"forma": "Dinheiro", "pedidos": 2, "valor": 60.00}],
    "aReceber": 70.00, "recebido": 160.00,
    "porCanal": [{"canal": "Mesa", "pedidos": 1, "valor": 100.00, "percentual": 43},
                 {"canal": "Balcão", "pedidos": 2, "valor": 60.00, "percentual": 26},
                 {"canal": "Delivery", "pedidos": 2, "valor": 70.00, "percentual": 30}],
    "origens": [{"origem": "casa", "pedidos": 3, "valor": 160.00, "percentual": 70},
                {"origem": "ifood", "pedidos": 2, "valor": 70.00, "percentual": 30}],
    "receitaPorDia": [{"dia": "10/03", "valor": 180.00}, {"dia": "11/03", "valor": 50.00}]}'::jsonb,
  'every figure of a month, with days in the terminal''s zone');
select is(tests.value_as(:'owner', format($$select metricas_de_pedidos(%L, '2026-03-01T00:00:00Z', '2026-03-31T23:59:59Z', 'UTC')$$, :'team'))
            -> 'receitaPorDia',
          '[{"dia": "10/03", "valor": 150.00}, {"dia": "11/03", "valor": 80.00}]', 'the same orders fall on other days in UTC');
select is(tests.value_as(:'owner', format($$select metricas_de_pedidos(%L, null, null, 'America/Sao_Paulo')$$, :'team')) -> 'faturamento',
          '1229.00', 'open ends take every order');
select is(tests.value_as(:'owner', format($$select metricas_de_pedidos(%L, '2026-03-10T12:00:00Z', '2026-03-10T12:00:00Z', 'UTC')$$, :'team'))
            -> 'pedidos', '1', 'both ends are inclusive');
select is(tests.value_as(:'owner', format($$select metricas_de_pedidos(%L, '2027-01-01T00:00:00Z', null, 'UTC')$$, :'team')),
  '{"faturamento": 0, "pedidos": 0, "ticketMedio": 0, "cancelados": 0, "valorCancelado": 0, "taxaDeCancelamento": 0, "entregues": 0,
    "pagamentos": [], "aReceber": 0, "recebido": 0,
    "porCanal": [{"canal": "Mesa", "pedidos": 0, "valor": 0, "percentual": 0},
                 {"canal": "Balcão", "pedidos": 0, "valor": 0, "percentual": 0},
                 {"canal": "Delivery", "pedidos": 0, "valor": 0, "percentual": 0}],
    "origens": [], "receitaPorDia": []}'::jsonb,
  'an empty period gives zeros and always the three channels');

-- Ties sort by name in code-unit order; only the last 14 days are listed.
insert into restaurant_orders (team_id, order_number, total, status, channel, payment_status, payment_method, created_at)
select :'other_team', n, 10, 'delivered', 'counter', 'paid',
       case when n % 2 = 0 then 'Pix' else 'Cartão de débito' end, '2026-04-01 12:00Z'::timestamptz + (n - 1) * interval '1 day'
from generate_series(1, 16) n;
select is(tests.value_as(:'stranger', format($$select metricas_de_pedidos(%L, null, null, 'UTC')$$, :'other_team')) -> 'pagamentos',
          '[{"forma": "Cartão de débito", "pedidos": 8, "valor": 80.00}, {"forma": "Pix", "pedidos": 8, "valor": 80.00}]',
          'payment methods with the same amount sort by name');
select is(tests.value_as(:'stranger', format($$select jsonb_path_query_array(metricas_de_pedidos(%L, null, null, 'UTC'), '$.receitaPorDia[*].dia')$$,
                                             :'other_team')),
          '["03/04", "04/04", "05/04", "06/04", "07/04", "08/04", "09/04", "10/04", "11/04", "12/04", "13/04", "14/04", "15/04", "16/04"]',
          'revenue per day lists the last 14 days, oldest first');

select alike(tests.attempt_as(:'owner', format($$select metricas_de_pedidos(%L, null, null, 'Marte/Olimpo')$$, :'team')),
             'error:22023 Fuso horário desconhecido%', 'an unknown time zone is refused');
select alike(tests.attempt_as(:'owner', format($$select metricas_de_pedidos(%L, '0001-01-01T00:00:00Z', '200000-01-01T00:00:00Z', 'UTC')$$, :'team')),
             'error:22023 O período vai de 01/01/0001 a 01/01/200000; escolha um período de até dez anos.',
             'a period of thousands of years is refused before any work');
select is(tests.value_as(:'owner', format($$select metricas_de_pedidos(%L, '2017-01-01T00:00:00Z', '2026-12-31T23:59:59Z', 'UTC')$$, :'team')) -> 'pedidos',
          '6', 'ten years are still one report');
select alike(tests.attempt_as(:'stranger', format($$select metricas_de_pedidos(%L, null, null, 'UTC')$$, :'team')),
             'error:42501 Acesso negado%', 'another store''s figures are refused');

select * from finish();
rollback;
