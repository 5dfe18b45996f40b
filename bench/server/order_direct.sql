begin;
select set_config('role', 'authenticated', true),
  set_config('request.jwt.claims', '{"sub":"b0000000-0000-4000-8000-000000000001","role":"authenticated"}', true);
select public.create_restaurant_order('b0000000-0000-4000-8000-000000000002'::uuid, 'counter',
  '[{"product_id":"b0000000-0000-4000-8000-000000000003","quantity":2},{"product_id":"b0000000-0000-4000-8000-000000000004","quantity":1}]'::jsonb)::text;
commit;
-- The server is sent the same call as the counter sends it:
-- body: {"p_team_id":"b0000000-0000-4000-8000-000000000002","p_channel":"counter","p_items":[{"product_id":"b0000000-0000-4000-8000-000000000003","quantity":2},{"product_id":"b0000000-0000-4000-8000-000000000004","quantity":1}]}
