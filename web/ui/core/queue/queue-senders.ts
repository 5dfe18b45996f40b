import type { FlushSenders } from './flush';
import type { QueuedOrderEntry } from './order-queue';
import type { QueuedWrite } from './stored-queues';

export type WriteEntity = QueuedWrite['entidade'];
export type WriteSender = (entry: QueuedWrite) => Promise<void>;

/** How a feature's queued entries reach the backend; each call throws on failure. */
export interface QueueSenders {
  /** Creates a queued order (same client id every time) and takes it out of the queue. */
  order?: (entry: QueuedOrderEntry) => Promise<void>;
  /** Sets a queued status change where the guard allows it; true when a row changed. */
  status?: (dbId: string, status: string) => Promise<boolean>;
  /** Sends queued catalogue, customer or store-data writes, by their `entidade`. */
  writes?: Partial<Record<WriteEntity, WriteSender>>;
}

/** An entry whose feature registered no sender waits in the queue with this reason. */
export const SENDER_MISSING = 'Este tipo de cadastro ainda não pode ser enviado deste aparelho.';

const missing = () => Promise.reject(new Error(SENDER_MISSING));

/**
 * One sender of each kind from the features' parts; two features claiming
 * the same queue or the same `entidade` is a programming error, caught when
 * the shell is created.
 */
export function combineSenders(parts: { feature: string; senders?: QueueSenders }[]): FlushSenders {
  const owner = new Map<string, string>();
  const claim = (what: string, feature: string) => {
    const earlier = owner.get(what);
    if (earlier) throw new Error(`Features "${earlier}" and "${feature}" both send ${what}.`);
    owner.set(what, feature);
  };
  let order: QueueSenders['order'];
  let status: QueueSenders['status'];
  const writes = new Map<WriteEntity, WriteSender>();
  for (const { feature, senders } of parts) {
    if (senders?.order) {
      claim('queued orders', feature);
      order = senders.order;
    }
    if (senders?.status) {
      claim('queued status changes', feature);
      status = senders.status;
    }
    for (const [entity, sender] of Object.entries(senders?.writes ?? {})) {
      claim(`"${entity}" writes`, feature);
      writes.set(entity as WriteEntity, sender);
    }
  }
  return {
    sendOrder: (entry) => (order ? order(entry) : missing()),
    sendStatus: (dbId, target) => (status ? status(dbId, target) : missing()),
    sendWrite: (entry) => writes.get(entry.entidade)?.(entry) ?? missing(),
  };
}
