-- The store's operation switches live in `teams.metadata.operacao` beside
-- the store data. "Taxa de serviço automática" switched off takes the service
-- fee off new table orders; the rate stays whatever the store set, so turning
-- it on again brings the same fee back.
create or replace function internal.service_fee_rate(metadata jsonb) returns numeric
language sql immutable
as $$
  select case
    when metadata -> 'operacao' -> 'taxaAutomatica' = 'false'::jsonb then 0
    when jsonb_typeof(metadata -> 'serviceFee') = 'number' then greatest((metadata ->> 'serviceFee')::numeric, 0)
    when (metadata ->> 'serviceFee') ~ '^\s*\d+([.,]\d+)?\s*$' then replace(btrim(metadata ->> 'serviceFee'), ',', '.')::numeric
    else 10
  end
$$;

-- A member's role or tabs changed elsewhere reach that member's terminals
-- through the change feed, which then load the store again.
alter publication supabase_realtime add table public.team_members;
