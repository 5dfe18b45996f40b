-- The cash drawer: sessions from opening to closing, and the money put in or
-- taken out in between.

create table public.restaurant_cash_sessions (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  aberta_em timestamptz not null default now(),
  valor_inicial numeric(12, 2) not null
    constraint restaurant_cash_sessions_valor_inicial_check check (valor_inicial >= 0),
  fechada_em timestamptz,
  valor_contado numeric(12, 2) constraint restaurant_cash_sessions_valor_contado_check check (valor_contado >= 0),
  esperado_no_fechamento numeric(12, 2),
  diferenca numeric(12, 2),
  observacao text,
  opened_by uuid default auth.uid(),
  closed_by uuid
);
-- One open drawer per store.
create unique index restaurant_cash_sessions_one_open on public.restaurant_cash_sessions (team_id) where fechada_em is null;
create index restaurant_cash_sessions_team on public.restaurant_cash_sessions (team_id, aberta_em);

create table public.restaurant_cash_movements (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  session_id uuid not null references public.restaurant_cash_sessions (id) on delete cascade,
  tipo text not null constraint restaurant_cash_movements_tipo_check check (tipo in ('sangria', 'suprimento')),
  valor numeric(12, 2) not null constraint restaurant_cash_movements_valor_check check (valor > 0),
  motivo text,
  created_at timestamptz not null default now(),
  created_by uuid default auth.uid()
);
create index restaurant_cash_movements_session on public.restaurant_cash_movements (session_id);
