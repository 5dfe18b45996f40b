-- The public bucket the desktop program reads its update manifest from
-- (atualizacoes/latest.json). Anyone may read it; only the release process
-- writes it, through the platform's service access.
insert into storage.buckets (id, name, public) values ('atualizacoes', 'atualizacoes', true)
on conflict (id) do update set public = true;
