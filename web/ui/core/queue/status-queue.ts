import { readStoreQueues, type QueuedStatus } from './stored-queues';
import { storeQueueArray } from './durable-store';

export const statusQueueKey = (teamId: string) => `gastrovia-status-${teamId}`;

export function readStatusQueue(teamId: string): QueuedStatus[] {
  return readStoreQueues(teamId).statuses;
}

export function storeStatusQueue(teamId: string, entries: QueuedStatus[]): boolean {
  return storeQueueArray(statusQueueKey(teamId), entries, false);
}

/** One change per order: a newer one replaces the earlier and goes last. */
export function withStatusChange(
  queue: readonly QueuedStatus[],
  entry: QueuedStatus,
): QueuedStatus[] {
  return [...queue.filter((queued) => queued.dbId !== entry.dbId), entry];
}

export function queueStatusChange(teamId: string, entry: QueuedStatus): boolean {
  return storeStatusQueue(teamId, withStatusChange(readStatusQueue(teamId), entry));
}
