import { computed, effect, type ReadonlySignal } from '@preact/signals';

export const FLUSH_INTERVAL_MS = 30_000;

/**
 * While a store is current and something waits in its queues: flush at once,
 * whenever the browser is back online, and every 30 s. Returns the stop function.
 */
export function startQueueSync(
  hasQueued: ReadonlySignal<boolean>,
  flush: () => Promise<void>,
): () => void {
  // Depending on the yes/no only keeps a failed flush (which rewrites the
  // queue) from triggering the next one at once.
  const waiting = computed(() => hasQueued.value);
  return effect(() => {
    if (!waiting.value) return;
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
