import { clockTime, type Order } from '../shell/records';
import type { QueuedOrderEntry } from './order-queue';

/** "Mesa 05" for a table order with a table, else the channel label. */
export function customerFor(channel: string, table: number | undefined): string {
  return channel === 'Mesa' && table !== undefined
    ? `Mesa ${String(table).padStart(2, '0')}`
    : channel;
}

export function queuedOrderId(clientId: string): string {
  return `fila-${clientId.slice(0, 4)}`;
}

/**
 * How a queued order shows in the order lists until the backend has it. Its
 * total counts the items only: the fees are the backend's to compute.
 */
export function placeholderOrder(entry: QueuedOrderEntry, total?: number): Order {
  const order: Order = {
    id: queuedOrderId(entry.clientId),
    customer: customerFor(entry.orderType, entry.tableNumber),
    channel: entry.orderType,
    createdAt: clockTime(entry.criadoEm),
    createdAtISO: entry.criadoEm,
    total:
      total ??
      entry.itens.reduce((sum, line) => sum + Number(line.price) * Number(line.quantity), 0),
    status: 'Novo',
    items: entry.itens.reduce((sum, line) => sum + Number(line.quantity), 0),
    lines: entry.itens.map((line) => ({
      name: line.name,
      quantity: line.quantity,
      productId: null,
    })),
    entregador: null,
    paymentStatus: entry.paymentMethod ? 'paid' : 'pending',
    naFila: true,
  };
  if (entry.tableNumber !== undefined) order.table = entry.tableNumber;
  if (entry.paymentMethod) order.paymentMethod = entry.paymentMethod;
  return order;
}
