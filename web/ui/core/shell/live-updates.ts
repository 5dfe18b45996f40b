import { effect } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import { ChangeFeedHandler, fetchOrderRow, openStoreChannel } from './change-feed';
import { Coalescer } from './coalescer';
import { EchoMemory } from './echo-memory';
import type { ShellSession } from './session';

export const RETRY_INTERVAL_MS = 30_000;
export const RELOAD_COALESCE_MS = 400;

/**
 * Keeps the session fresh: the store's change-feed channel while connected
 * (a dropped channel or the browser going offline runs a load, which finds the
 * network gone), and while `sem-rede` a load every 30 s and whenever the
 * browser is back online.
 * Returns the function that stops everything.
 */
export function startLiveUpdates(
  session: ShellSession,
  client: SupabaseClient,
  echoes: EchoMemory,
): () => void {
  const reload = new Coalescer(RELOAD_COALESCE_MS, () => void session.refresh());

  const stopChannel = effect(() => {
    const teamId = session.teamId.value;
    if (session.connection.value !== 'connected' || !teamId) return;
    const handler = new ChangeFeedHandler({
      orders: session.store.orders,
      stockItems: session.store.stockItems,
      echoes,
      fetchOrder: (id) => fetchOrderRow(client, teamId, id),
      scheduleRefresh: () => reload.schedule(),
    });
    return openStoreChannel(client, teamId, handler, () => reload.schedule());
  });

  const stopOfflineWatch = effect(() => {
    if (session.connection.value !== 'connected') return;
    const check = () => reload.schedule();
    globalThis.addEventListener('offline', check);
    return () => globalThis.removeEventListener('offline', check);
  });

  const stopRetries = effect(() => {
    if (session.connection.value !== 'sem-rede') return;
    const retry = () => void session.refresh();
    const timer = setInterval(retry, RETRY_INTERVAL_MS);
    globalThis.addEventListener('online', retry);
    return () => {
      clearInterval(timer);
      globalThis.removeEventListener('online', retry);
    };
  });

  return () => {
    stopChannel();
    stopOfflineWatch();
    stopRetries();
    reload.cancel();
  };
}
