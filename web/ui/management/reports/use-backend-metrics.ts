import { useEffect, useState } from 'preact/hooks';
import type { Period } from '../metrics/periods';
import type { BackendMetrics } from '../metrics/backend-metrics';

/**
 * The backend's figures for the shown period. The answer is cleared on every
 * change of period, and an answer that arrives for a period no longer shown
 * is dropped.
 */
export function useBackendMetrics(
  metricasDoPeriodo: (period: Period, zone: string) => Promise<BackendMetrics | null>,
  storeKey: string | null,
  period: Period,
  zone: string,
): BackendMetrics | null {
  const [answer, setAnswer] = useState<BackendMetrics | null>(null);
  useEffect(() => {
    setAnswer(null);
    if (!storeKey) return;
    let current = true;
    metricasDoPeriodo(period, zone).then((figures) => {
      if (current) setAnswer(figures);
    });
    return () => {
      current = false;
    };
    // The services object is rebuilt per render; the store and period decide.
  }, [storeKey, period, zone]);
  return answer;
}
