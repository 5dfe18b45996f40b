// @vitest-environment happy-dom
import { computed, signal } from '@preact/signals';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FLUSH_INTERVAL_MS, startQueueSync } from '../../ui/core/queue/queue-sync';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('queue sync triggers', () => {
  it('flushes at once when something waits, every 30 s, and when the browser is back online', () => {
    const queued = signal(false);
    const flush = vi.fn(async () => undefined);
    const stop = startQueueSync(queued, flush);
    expect(flush).not.toHaveBeenCalled();

    queued.value = true;
    expect(flush).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(FLUSH_INTERVAL_MS);
    expect(flush).toHaveBeenCalledTimes(2);
    globalThis.dispatchEvent(new Event('online'));
    expect(flush).toHaveBeenCalledTimes(3);

    queued.value = false;
    vi.advanceTimersByTime(3 * FLUSH_INTERVAL_MS);
    globalThis.dispatchEvent(new Event('online'));
    expect(flush).toHaveBeenCalledTimes(3);
    stop();
  });

  it('a queue rewritten by a failed flush, still not empty, does not start another flush', () => {
    const queue = signal(['a']);
    const flush = vi.fn(async () => undefined);
    const stop = startQueueSync(
      computed(() => queue.value.length > 0),
      flush,
    );
    queue.value = ['a', 'b'];
    queue.value = ['b'];
    expect(flush).toHaveBeenCalledTimes(1);
    stop();
    vi.advanceTimersByTime(FLUSH_INTERVAL_MS);
    expect(flush).toHaveBeenCalledTimes(1);
  });
});
