import type { SupabaseClient } from '@supabase/supabase-js';

export interface JoinRequest {
  id: string;
  nome: string;
  email: string;
}

export const JOIN_POLL_INTERVAL_MS = 60_000;
export const JOIN_FOCUS_GAP_MS = 5_000;

export function joinRequestFromRow(row: Record<string, unknown>): JoinRequest {
  const text = (value: unknown) => (typeof value === 'string' ? value : '');
  return {
    id: text(row.id),
    nome: text(row.nome) || text(row.email) || 'Usuário',
    email: text(row.email),
  };
}

export async function fetchJoinRequests(
  client: SupabaseClient,
  teamId: string,
): Promise<JoinRequest[] | null> {
  const { data, error } = await client.rpc('pending_join_requests', { p_team_id: teamId });
  if (error || !Array.isArray(data)) return null;
  return data.map(joinRequestFromRow);
}

/**
 * Polls a manager's pending join requests at once, every minute and when the
 * window gains focus or becomes visible, but never twice within 5 s because of
 * focus. A failed call keeps the previous list (the fetch answers null).
 */
export function pollJoinRequests(
  fetch: () => Promise<JoinRequest[] | null>,
  publish: (requests: JoinRequest[]) => void,
  now: () => number = Date.now,
  target: Pick<EventTarget, 'addEventListener' | 'removeEventListener'> = globalThis,
): () => void {
  let lastCall = -Infinity;
  let stopped = false;
  const call = () => {
    lastCall = now();
    void fetch().then((requests) => {
      if (!stopped && requests) publish(requests);
    });
  };
  const onFocus = () => {
    if (now() - lastCall >= JOIN_FOCUS_GAP_MS) call();
  };
  const onVisibility = () => {
    if (globalThis.document?.visibilityState !== 'hidden') onFocus();
  };
  call();
  const timer = setInterval(call, JOIN_POLL_INTERVAL_MS);
  target.addEventListener('focus', onFocus);
  target.addEventListener('visibilitychange', onVisibility);
  return () => {
    stopped = true;
    clearInterval(timer);
    target.removeEventListener('focus', onFocus);
    target.removeEventListener('visibilitychange', onVisibility);
  };
}
