import type { QueuedOrder, StoreQueues } from '../queue/stored-queues';
import { isRejection, queuedErrorShown } from '../queue/failure-class';
import { counted } from './notices';

/** Headlines of the three queue banners, in display order; absent when a queue is empty. */
export function queueHeadlines(
  queues: StoreQueues,
  money: (amount: number) => string,
): { escritas?: string; mudancas?: string; fila?: string } {
  const headlines: { escritas?: string; mudancas?: string; fila?: string } = {};
  if (queues.escritas.length > 0) {
    headlines.escritas = counted(
      queues.escritas.length,
      'cadastro aguardando envio',
      'cadastros aguardando envio',
    );
  }
  if (queues.mudancas.length > 0) {
    headlines.mudancas = counted(
      queues.mudancas.length,
      'mudança de estado aguardando envio',
      'mudanças de estado aguardando envio',
    );
  }
  if (queues.fila.length > 0) {
    const sum = queues.fila.reduce((total, order) => total + queuedOrderAmount(order), 0);
    headlines.fila = `${counted(queues.fila.length, 'pedido aguardando envio', 'pedidos aguardando envio')} · ${money(sum)}`;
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
  const attempts = rejected && order.tentativas > 1 ? ` (${order.tentativas} tentativas)` : '';
  return `${order.orderType}${table} — ${queuedErrorShown(order.ultimoErro)}${attempts}`;
}
