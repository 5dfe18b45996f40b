import { inReaderLanguage, t, tChave } from '../i18n';
import type { QueuedOrder, StoreQueues } from '../queue/stored-queues';
import { isRejection, queuedErrorShown } from '../queue/failure-class';

/** Headlines of the three queue banners, in display order; absent when a queue is empty. */
export function queueHeadlines(
  queues: StoreQueues,
  money: (amount: number) => string,
): { writes?: string; statuses?: string; orders?: string } {
  const headlines: { writes?: string; statuses?: string; orders?: string } = {};
  if (queues.writes.length > 0) {
    headlines.writes = t('fila.cadastrosAguardando', { n: queues.writes.length });
  }
  if (queues.statuses.length > 0) {
    headlines.statuses = t('fila.mudancasAguardando', { n: queues.statuses.length });
  }
  if (queues.orders.length > 0) {
    const sum = queues.orders.reduce((total, order) => total + queuedOrderAmount(order), 0);
    headlines.orders = `${t('fila.pedidosAguardando', { n: queues.orders.length })} · ${money(sum)}`;
  }
  return headlines;
}

export function queuedOrderAmount(order: QueuedOrder): number {
  return order.itens.reduce((sum, line) => sum + Number(line.price) * Number(line.quantity), 0);
}

/**
 * The line under the queue banner for an order whose last send failed: type,
 * table, error, and the attempt count when a rejection was retried.
 */
export function queuedOrderErrorLine(order: QueuedOrder): string | null {
  if (!order.ultimoErro) return null;
  const rejected = isRejection(order.ultimoErro);
  const table =
    order.tableNumber !== undefined ? ` ${String(order.tableNumber).padStart(2, '0')}` : '';
  const attempts =
    rejected && order.tentativas > 1 ? ` (${t('fila.tentativas', { n: order.tentativas })})` : '';
  const type = tChave(`canal.${order.orderType}`);
  return `${type}${table} — ${inReaderLanguage(queuedErrorShown(order.ultimoErro))}${attempts}`;
}
