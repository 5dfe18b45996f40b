import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import type { AuditEntry } from './entries';

export interface AuditLog {
  entries: AuditEntry[];
  loading: boolean;
  /** The backend's message (possibly empty) after a failed load; null otherwise. */
  error: string | null;
  refresh: () => void;
}

/**
 * The log's latest rows, loaded while `allowed` (a manager, connected, with a
 * store) and again on "Atualizar". A refresh replaces the entries; only the
 * newest request's answer is kept.
 */
export function useAuditLog(allowed: string | null, load: () => Promise<AuditEntry[]>): AuditLog {
  const [entries, setEntries] = useState<AuditEntry[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const request = useRef(0);
  const loadRef = useRef(load);
  loadRef.current = load;

  const refresh = useCallback(() => {
    const mine = ++request.current;
    if (!allowed) {
      setEntries([]);
      setLoading(false);
      return;
    }
    setLoading(true);
    loadRef
      .current()
      .then((loaded) => {
        if (mine !== request.current) return;
        setEntries(loaded);
        setError(null);
      })
      .catch((failure: unknown) => {
        if (mine !== request.current) return;
        setEntries([]);
        setError(failure instanceof Error ? failure.message : '');
      })
      .finally(() => {
        if (mine === request.current) setLoading(false);
      });
  }, [allowed]);

  useEffect(refresh, [refresh]);
  return { entries, loading, error, refresh };
}
