import type { Signal } from '@preact/signals';
import { logEvent } from '../diary/log';
import { isIntegrityError, isRejection } from './failure-class';
import type { QueuedStatus, QueuedWrite } from './stored-queues';
import { failureText } from './failure-text';
import { readOrderQueue, updateQueuedOrder, type QueuedOrderEntry } from './order-queue';
import { overwritableBy } from './status-guard';
import { readStatusQueue, storeStatusQueue } from './status-queue';
import { readWriteQueue, storeWriteQueue } from './write-queue';

export const STATUS_OVERTAKEN = 'outro aparelho já levou o pedido adiante';

/** What the flush needs from the backend side; each call throws on failure. */
export interface FlushSenders {
  /** Creates the order (same client id every time), takes it out of the queue and reloads the store. */
  sendOrder: (entry: QueuedOrderEntry) => Promise<void>;
  /** Sets the status where the row's status may still be overwritten; true when a row changed. */
  sendStatus: (dbId: string, status: string) => Promise<boolean>;
  /** Sends a catalogue, customer or store-data write. */
  sendWrite: (entry: QueuedWrite) => Promise<void>;
}

export interface FlushDependencies extends FlushSenders {
  teamId: () => string | null;
  /** True while queued orders are being sent. */
  sending: Signal<boolean>;
  /** Called after every change of a queue, so banners and lists follow. */
  queuesChanged: () => void;
  now?: () => number;
}

/** The queue with one entry replaced by `next`, or removed when it is null. */
function replaced<T>(queue: T[], same: (entry: T) => boolean, next: T | null): T[] {
  return queue.flatMap((entry) => (same(entry) ? (next ? [next] : []) : [entry]));
}

/**
 * Sends the device queues of the current store in the order orders, status
 * changes, writes. One flush runs at a time; a trigger during a flush does
 * nothing.
 */
export class QueueFlusher {
  private running = false;

  constructor(private readonly deps: FlushDependencies) {}

  get isRunning(): boolean {
    return this.running;
  }

  async flush(): Promise<void> {
    const teamId = this.deps.teamId();
    if (!teamId || this.running) return;
    this.running = true;
    try {
      if (readOrderQueue(teamId).length > 0) await this.flushOrders(teamId);
      await this.flushStatuses(teamId);
      await this.flushWrites(teamId);
    } finally {
      this.deps.sending.value = false;
      this.running = false;
    }
  }

  private async flushOrders(teamId: string): Promise<void> {
    const queue = readOrderQueue(teamId);
    this.deps.sending.value = true;
    logEvent('QUEUE_FLUSH_STARTED', { pendentes: queue.length });
    for (const [index, entry] of queue.entries()) {
      try {
        await this.deps.sendOrder(entry);
        logEvent('QUEUE_ORDER_SENT', {
          pedido: entry.clientId,
          tentativas: entry.tentativas,
          esperouSegundos: Math.round((this.now() - Date.parse(entry.criadoEm)) / 1000),
        });
      } catch (failure) {
        const motivo = failureText(failure);
        updateQueuedOrder(teamId, entry.clientId, {
          tentativas: entry.tentativas + 1,
          ultimoErro: motivo,
        });
        if (isRejection(motivo)) {
          logEvent('ORDER_REJECTED', { pedido: entry.clientId, motivo, origem: 'fila' });
        } else if (isIntegrityError(motivo)) {
          // Sending it again fails the same way: keep it for the user to look
          // at or discard, and let the orders behind it reach the kitchen.
          logEvent('QUEUE_ORDER_SET_ASIDE', { pedido: entry.clientId, motivo });
        } else {
          logEvent('QUEUE_FLUSH_STOPPED', {
            pedido: entry.clientId,
            motivo,
            restantes: queue.length - index,
          });
          return;
        }
      } finally {
        this.deps.queuesChanged();
      }
    }
  }

  private async flushStatuses(teamId: string): Promise<void> {
    for (const entry of readStatusQueue(teamId)) {
      // A change nothing may be overwritten by (an unknown status) is dropped unsent.
      if (overwritableBy(entry.status).length === 0) {
        this.replaceStatus(teamId, entry, null);
        continue;
      }
      try {
        const changed = await this.deps.sendStatus(entry.dbId, entry.status);
        this.replaceStatus(teamId, entry, null);
        if (changed) {
          logEvent('STATUS_SENT', {
            pedido: entry.dbId,
            para: entry.status,
            tentativas: entry.tentativas,
          });
        } else {
          logEvent('STATUS_DROPPED', {
            pedido: entry.dbId,
            para: entry.status,
            motivo: STATUS_OVERTAKEN,
          });
        }
      } catch (failure) {
        const motivo = failureText(failure);
        if (isRejection(motivo)) {
          this.replaceStatus(teamId, entry, null);
          logEvent('STATUS_DROPPED', { pedido: entry.dbId, motivo });
          continue;
        }
        this.replaceStatus(teamId, entry, {
          ...entry,
          tentativas: entry.tentativas + 1,
          ultimoErro: motivo,
        });
        return;
      }
    }
  }

  /** Replaces (or with null removes) one status entry, leaving changes queued meanwhile in place. */
  private replaceStatus(teamId: string, entry: QueuedStatus, next: QueuedStatus | null): void {
    const same = (queued: QueuedStatus) => queued.dbId === entry.dbId && queued.em === entry.em;
    storeStatusQueue(teamId, replaced(readStatusQueue(teamId), same, next));
    this.deps.queuesChanged();
  }

  private async flushWrites(teamId: string): Promise<void> {
    for (const entry of readWriteQueue(teamId)) {
      try {
        await this.deps.sendWrite(entry);
        this.replaceWrite(teamId, entry, null);
        logEvent('WRITE_SENT', {
          entidade: entry.entidade,
          alvo: entry.alvo,
          operacao: entry.operacao,
          tentativas: entry.tentativas,
        });
      } catch (failure) {
        const motivo = failureText(failure);
        if (isRejection(motivo) || isIntegrityError(motivo)) {
          this.replaceWrite(teamId, entry, null);
          logEvent('WRITE_DROPPED', { entidade: entry.entidade, alvo: entry.alvo, motivo });
          continue;
        }
        this.replaceWrite(teamId, entry, {
          ...entry,
          tentativas: entry.tentativas + 1,
          ultimoErro: motivo,
        });
        return;
      }
    }
  }

  /** Like replaceStatus: a write merged meanwhile (newer `em`) is kept as it is. */
  private replaceWrite(teamId: string, entry: QueuedWrite, next: QueuedWrite | null): void {
    const same = (queued: QueuedWrite) =>
      queued.alvo === entry.alvo && queued.entidade === entry.entidade && queued.em === entry.em;
    storeWriteQueue(teamId, replaced(readWriteQueue(teamId), same, next));
    this.deps.queuesChanged();
  }

  private now(): number {
    return (this.deps.now ?? Date.now)();
  }
}
