import { effect, type ReadonlySignal } from '@preact/signals';

export const FLUSH_INTERVAL_MS = 30_000;

/**
 * While a store is current and something waits in its queues: flush at once,
 * whenever the browser is back online, and every 30 s. Returns the stop function.
 * `hasQueued` is a yes/no (a computed signal), so a failed flush, which
 * rewrites the queue, does not set off the next one at once.
 */
export function startQueueSync(
  hasQueued: ReadonlySignal<boolean>,
  flush: () => Promise<void>,
): () => void {
  return effect(() => {
    if (!hasQueued.value) return;
    const run = () => void flush();
    run();
    const timer = setInterval(run, FLUSH_INTERVAL_MS);
    globalThis.addEventListener('online', run);
    return () => {
      clearInterval(timer);
      globalThis.removeEventListener('online', run);
    };
  });
}
