import { useState } from 'preact/hooks';
import type { Order } from '../../core/shell/records';
import type { Period } from '../../management/metrics/periods';
import { oldestHeld } from '../../management/reports/truncation';
import type { OlderPage } from './older-orders';

export interface OlderOrders {
  orders: Order[];
  loading: boolean;
  failed: boolean;
  /** Whether the backend may still hold orders of the period older than any shown. */
  mayHaveMore: (held: readonly Order[], period: Period) => boolean;
  loadPage: (held: readonly Order[], period: Period) => void;
}

/**
 * Orders older than the shell's 500, fetched a page at a time for the
 * chosen period and kept while the screen is open.
 */
export function useOlderOrders(
  fetchPage: (before: string, since: Date | null) => Promise<OlderPage>,
): OlderOrders {
  const [orders, setOrders] = useState<Order[]>([]);
  const [loading, setLoading] = useState(false);
  const [failed, setFailed] = useState(false);
  // The period start for which the backend said there is nothing older.
  const [exhaustedFor, setExhaustedFor] = useState<number | null | undefined>(undefined);

  const oldestKnown = (held: readonly Order[]) => oldestHeld([...held, ...orders]);
  const periodKey = (period: Period) => period.inicio?.getTime() ?? null;

  return {
    orders,
    loading,
    failed,
    mayHaveMore: (held, period) => {
      if (exhaustedFor !== undefined && exhaustedFor === periodKey(period)) return false;
      const oldest = oldestKnown(held);
      return oldest !== null && (!period.inicio || period.inicio < oldest);
    },
    loadPage: (held, period) => {
      const oldest = oldestKnown(held);
      if (!oldest || loading) return;
      setLoading(true);
      setFailed(false);
      fetchPage(oldest.toISOString(), period.inicio)
        .then((page) => {
          const known = new Set([...held, ...orders].map((order) => order.dbId ?? order.id));
          const fresh = page.orders.filter((order) => !known.has(order.dbId ?? order.id));
          setOrders((loaded) => [...loaded, ...fresh]);
          if (!page.more || fresh.length === 0) setExhaustedFor(periodKey(period));
        })
        .catch(() => setFailed(true))
        .finally(() => setLoading(false));
    },
  };
}
