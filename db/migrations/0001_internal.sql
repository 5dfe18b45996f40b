-- Helpers the application's tables, rules and procedures share. They live in
-- their own schema, which the REST interface does not expose, so nobody can
-- call them as procedures.
create schema if not exists internal;
grant usage on schema internal to authenticated, service_role;

-- New functions in public are procedures callers reach over REST; nobody may
-- run one unless a migration grants it on purpose.
alter default privileges revoke execute on functions from public;

-- A refusal of something the caller is not allowed to do. The text carries
-- both "Acesso negado" and "permission denied" so that the terminals treat it
-- as final whichever way they sort the failure, and never queue the write to
-- try it again later.
create function internal.deny(reason text) returns void
language plpgsql
as $$
begin
  raise exception 'Acesso negado: % (permission denied)', reason
    using errcode = 'insufficient_privilege';
end
$$;

-- True for writes that come straight from a signed-in or anonymous request.
-- Procedures run with their owner's rights, so writes they make are not
-- client writes and skip the per-role rules (they check what they need).
create function internal.is_client_write() returns boolean
language sql stable
as $$
  select current_user in ('authenticated', 'anon')
$$;

-- The neighbourhood key: accents removed, trimmed, lower case. "São João "
-- and "sao joao" name the same area.
create function internal.normalize_name(name text) returns text
language sql immutable strict parallel safe
as $$
  select lower(btrim(regexp_replace(normalize(name, NFD), '[\u0300-\u036f]', '', 'g')))
$$;

-- Random codes from an alphabet without look-alike characters (no I, O, 0, 1),
-- drawn from the server's cryptographic random source: the random bytes of
-- fresh version 4 UUIDs. 256 is a multiple of 32, so every symbol is equally
-- likely.
create function internal.random_code(len integer) returns text
language plpgsql volatile
as $$
declare
  alphabet constant text := 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
  code text := '';
  random_bytes bytea;
  byte_index integer;
begin
  while length(code) < len loop
    random_bytes := uuid_send(gen_random_uuid());
    -- bytes 6 and 8 carry the UUID's version and variant bits: skip them.
    foreach byte_index in array array[0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15] loop
      exit when length(code) >= len;
      code := code || substr(alphabet, get_byte(random_bytes, byte_index) % 32 + 1, 1);
    end loop;
  end loop;
  return code;
end
$$;

-- Checks that a row the caller named (an order, a table, a product...) is
-- one of the store's: `row_team` is the row's store, null when no such row
-- was found. The texts are the ones terminals recognise as final refusals.
create function internal.require_store_row(row_team uuid, team uuid, what text) returns void
language plpgsql immutable
as $$
begin
  if row_team is null then
    raise exception '% não existe nesta loja.', what using errcode = 'foreign_key_violation';
  end if;
  if row_team <> team then
    raise exception '% não pertence a esta loja.', what using errcode = 'foreign_key_violation';
  end if;
end
$$;

-- Checks that a list a terminal sent (order lines, order ids) is a JSON
-- array with at least one element; `message` says what is missing.
create function internal.require_nonempty_array(list jsonb, message text) returns void
language plpgsql immutable
as $$
begin
  if jsonb_typeof(list) = 'array' and jsonb_array_length(list) > 0 then
    return;
  end if;
  raise exception '%', message using errcode = 'check_violation';
end
$$;

-- A typed confirmation of a grave step (closing an account or a store,
-- handing a store over): the expected text, compared trimmed and without
-- regard to case, as the screens compare it. Nothing confirms a blank text.
create function internal.confirmation_matches(typed text, expected text) returns boolean
language sql immutable
as $$
  select lower(btrim(coalesce(typed, ''))) = lower(btrim(coalesce(expected, ''))) and btrim(coalesce(expected, '')) <> ''
$$;

-- Money is kept in cents; every computed amount is rounded once, here.
create function internal.cents(amount numeric) returns numeric
language sql immutable parallel safe
as $$
  select round(amount, 2)
$$;

-- Helpers that run inside the terminals' own requests (row-level security
-- and the per-role triggers) need to be callable by them; every other helper
-- runs only inside procedures, with the owner's rights.
grant execute on function internal.deny(text), internal.is_client_write(), internal.normalize_name(text),
  internal.require_store_row(uuid, uuid, text) to authenticated, service_role;
