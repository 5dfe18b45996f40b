import { logEvent } from '../diary/log';
import { readStoreQueues, type QueuedOrder } from './stored-queues';
import { storeQueueArray } from './durable-store';

/** A queued order with the delivery and loyalty fields the point of sale may add. */
export interface QueuedOrderEntry extends QueuedOrder {
  bairro?: string;
  endereco?: string;
  telefone?: string;
  customerId?: string;
}

export const orderQueueKey = (teamId: string) => `gastrovia-fila-${teamId}`;

export function readOrderQueue(teamId: string): QueuedOrderEntry[] {
  return readStoreQueues(teamId).orders;
}

function store(teamId: string, entries: QueuedOrderEntry[]): boolean {
  return storeQueueArray(orderQueueKey(teamId), entries, true);
}

/** Adds the order unless its client id is already queued; true once it is safely stored. */
export function keepOrder(entry: QueuedOrderEntry): boolean {
  const queue = readOrderQueue(entry.teamId);
  if (queue.some((queued) => queued.clientId === entry.clientId)) return true;
  return store(entry.teamId, [...queue, entry]);
}

export function updateQueuedOrder(
  teamId: string,
  clientId: string,
  change: Partial<QueuedOrderEntry>,
): void {
  store(
    teamId,
    readOrderQueue(teamId).map((entry) =>
      entry.clientId === clientId ? { ...entry, ...change } : entry,
    ),
  );
}

export function removeQueuedOrder(teamId: string, clientId: string): void {
  store(
    teamId,
    readOrderQueue(teamId).filter((entry) => entry.clientId !== clientId),
  );
}

/**
 * Drops a queued order the user chose to give up (after a confirmation): the
 * only way a queued order leaves the device without reaching the backend.
 */
export function discardQueuedOrder(teamId: string, clientId: string): void {
  const entry = readOrderQueue(teamId).find((queued) => queued.clientId === clientId);
  if (!entry) return;
  removeQueuedOrder(teamId, clientId);
  logEvent('QUEUE_ORDER_DISCARDED', {
    pedido: clientId,
    tentativas: entry.tentativas,
    motivo: entry.ultimoErro ?? null,
  });
}
