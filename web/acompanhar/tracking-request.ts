import type { TrackingReply } from './tracking-view';

export interface TrackingBackend {
  url: string;
  key: string;
}

/** Asks the backend for an order by code; null when there is nothing to show, throws on failure. */
export async function fetchTracking(
  backend: TrackingBackend,
  code: string,
  fetcher: typeof fetch = fetch,
): Promise<TrackingReply | null> {
  const response = await fetcher(
    `${backend.url.replace(/\/+$/u, '')}/rest/v1/rpc/acompanhar_pedido`,
    {
      method: 'POST',
      headers: {
        'Content-Type': 'application/json',
        apikey: backend.key,
        Authorization: `Bearer ${backend.key}`,
      },
      body: JSON.stringify({ p_codigo: code }),
    },
  );
  if (!response.ok) throw new Error(`HTTP ${response.status}`);
  return (await response.json()) as TrackingReply | null;
}
