-- Public file storage. A bucket marked public is readable by anyone at
-- /storage/v1/object/public/<bucket>/<name>; objects are written only by the
-- server on behalf of whoever publishes them (never by request roles). The
-- local platform keeps the bytes in the row itself.
create schema if not exists storage;

create table storage.buckets (
  id text primary key,
  name text not null unique,
  public boolean not null default false,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

create table storage.objects (
  id uuid primary key default gen_random_uuid(),
  bucket_id text not null references storage.buckets (id) on delete cascade,
  name text not null,
  content bytea not null default '',
  content_type text not null default 'application/octet-stream',
  cache_control text not null default 'max-age=3600',
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  constraint objects_bucket_name unique (bucket_id, name)
);

revoke all on all tables in schema storage from public;
grant usage on schema storage to anon, authenticated, service_role;
