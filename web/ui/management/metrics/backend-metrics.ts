import type { SupabaseClient } from '@supabase/supabase-js';
import type { Metrics } from './metrics';
import type { Period } from './periods';

/** The keys the backend computes over every order of the period, not only the held ones. */
export const BACKEND_KEYS = [
  'faturamento',
  'pedidos',
  'ticketMedio',
  'cancelados',
  'valorCancelado',
  'taxaDeCancelamento',
  'entregues',
  'aReceber',
  'recebido',
  'porCanal',
  'pagamentos',
  'origens',
  'receitaPorDia',
] as const;

export type BackendMetrics = Partial<Pick<Metrics, (typeof BACKEND_KEYS)[number]>>;

/**
 * `metricasDoPeriodo`: the store's figures for a period from the backend,
 * with days counted in `zone`. Null without a store, and when the call fails
 * or answers nothing: the screen then keeps its own figures.
 */
export async function fetchPeriodMetrics(
  client: SupabaseClient,
  teamId: string | null,
  period: Period,
  zone: string,
): Promise<BackendMetrics | null> {
  if (!teamId) return null;
  try {
    const { data, error } = await client.rpc('metricas_de_pedidos', {
      p_team_id: teamId,
      p_inicio: period.inicio?.toISOString() ?? null,
      p_fim: period.fim?.toISOString() ?? null,
      p_fuso: zone,
    });
    if (error || typeof data !== 'object' || data === null || Array.isArray(data)) return null;
    return readBackendMetrics(data as Record<string, unknown>);
  } catch {
    return null;
  }
}

const isNumberKey = (key: string) =>
  !['porCanal', 'pagamentos', 'origens', 'receitaPorDia'].includes(key);

/**
 * The answer's known keys, numbers as numbers (the database may send exact
 * decimals as text), lists kept only when they are lists.
 */
export function readBackendMetrics(answer: Record<string, unknown>): BackendMetrics {
  const read: Record<string, unknown> = {};
  for (const key of BACKEND_KEYS) {
    const value = answer[key];
    if (value === undefined || value === null) continue;
    if (isNumberKey(key)) {
      const number = Number(value);
      if (Number.isFinite(number)) read[key] = number;
    } else if (Array.isArray(value)) {
      read[key] = value.map((entry: Record<string, unknown>) =>
        Object.fromEntries(
          Object.entries(entry).map(([field, inner]) => [
            field,
            typeof inner === 'string' && ['pedidos', 'valor', 'percentual'].includes(field)
              ? Number(inner)
              : inner,
          ]),
        ),
      );
    }
  }
  return read as BackendMetrics;
}

/** The local figures with every key the backend answered laid over them. */
export function withBackendFigures(local: Metrics, backend: BackendMetrics | null): Metrics {
  return backend ? { ...local, ...backend } : local;
}
