-- Request counters of the auth service, kept in the database so that several
-- servers sharing it hold one limit together: a client cannot multiply its
-- sign-in attempts by spreading them over the servers behind a balancer.
-- Each key (an action with a client address, and for sign-in failures an
-- e-mail address too) is a token bucket: it holds up to `capacity` tokens and
-- earns them back evenly over the window.
create table auth.rate_limits (
  key text primary key,
  tokens double precision not null,
  updated_at timestamptz not null
);

revoke all on auth.rate_limits from public;

-- Takes one token from the key's bucket; false when it has none left. The
-- upsert locks the row, so concurrent callers on any server take turns.
create function auth.take_rate_limit_token(p_key text, p_capacity integer, p_window_seconds integer)
returns boolean
language plpgsql
as $$
declare
  v_tokens double precision;
begin
  insert into auth.rate_limits as bucket (key, tokens, updated_at)
  values (p_key, p_capacity, clock_timestamp())
  on conflict (key) do update
    set tokens = least(
          p_capacity::double precision,
          bucket.tokens + extract(epoch from clock_timestamp() - bucket.updated_at)
            * p_capacity / p_window_seconds),
        updated_at = clock_timestamp()
  returning tokens into v_tokens;
  if v_tokens < 1 then
    return false;
  end if;
  update auth.rate_limits set tokens = tokens - 1 where key = p_key;
  -- Buckets untouched for an hour have refilled (no window is longer), so
  -- they say nothing a new bucket would not; now and then they are dropped.
  if random() < 0.01 then
    delete from auth.rate_limits where updated_at < clock_timestamp() - interval '1 hour';
  end if;
  return true;
end
$$;

-- Returns a token taken for an attempt that turned out not to count (a
-- sign-in that succeeded, where only failures are limited).
create function auth.return_rate_limit_token(p_key text, p_capacity integer)
returns void
language sql
as $$
  update auth.rate_limits set tokens = least(p_capacity::double precision, tokens + 1)
  where key = p_key;
$$;

revoke all on function auth.take_rate_limit_token(text, integer, integer) from public;
revoke all on function auth.return_rate_limit_token(text, integer) from public;
