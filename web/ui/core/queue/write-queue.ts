import { logEvent } from '../diary/log';
import { readStoreQueues, type QueuedWrite } from './stored-queues';
import { storeQueueArray } from './durable-store';

export const writeQueueKey = (teamId: string) => `gastrovia-escritas-${teamId}`;

export function readWriteQueue(teamId: string): QueuedWrite[] {
  return readStoreQueues(teamId).writes;
}

export function storeWriteQueue(teamId: string, entries: QueuedWrite[]): boolean {
  return storeQueueArray(writeQueueKey(teamId), entries, true);
}

/**
 * Adds a write, merging it into a queued one for the same row and kind: the
 * new fields win, a queued creation stays a creation, the attempt count is
 * kept, and the merged entry moves last with the new time.
 */
export function withWrite(queue: readonly QueuedWrite[], entry: QueuedWrite): QueuedWrite[] {
  const earlier = queue.find(
    (queued) => queued.alvo === entry.alvo && queued.entidade === entry.entidade,
  );
  const rest = queue.filter((queued) => queued !== earlier);
  if (!earlier) return [...rest, entry];
  const merged: QueuedWrite = {
    ...earlier,
    dados: { ...earlier.dados, ...entry.dados },
    operacao: earlier.operacao === 'criar' ? 'criar' : entry.operacao,
    em: entry.em,
  };
  return [...rest, merged];
}

export function queueWrite(teamId: string, entry: QueuedWrite): boolean {
  // Sample products live on this device only; the backend never knew them.
  if (entry.alvo.startsWith('demo-') && entry.entidade !== 'cliente') return false;
  const stored = storeWriteQueue(teamId, withWrite(readWriteQueue(teamId), entry));
  logEvent('WRITE_QUEUED', {
    entidade: entry.entidade,
    alvo: entry.alvo,
    operacao: entry.operacao,
  });
  return stored;
}
