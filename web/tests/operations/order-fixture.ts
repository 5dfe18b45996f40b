import type { QueuedOrder } from '../../ui/core/queue/stored-queues';
import type { Order } from '../../ui/core/shell/records';

/** A loaded counter order in "Novo"; tests change what they look at. */
export function loadedOrder(id: string, change: Partial<Order> = {}): Order {
  return {
    id,
    customer: 'Balcão',
    channel: 'Balcão',
    createdAt: '15:00',
    createdAtISO: '2026-03-14T18:00:00.000Z',
    total: 10,
    status: 'Novo',
    items: 1,
    lines: [],
    entregador: null,
    paymentStatus: 'pending',
    ...change,
  };
}

/** A counter order of one juice still waiting in the device's queue. */
export function queuedOrder(change: Partial<QueuedOrder> = {}): QueuedOrder {
  return {
    clientId: 'cliente-1',
    teamId: 't',
    orderType: 'Balcão',
    itens: [{ product_id: 'p1', quantity: 1, name: 'Suco', price: 7.5 }],
    criadoEm: '',
    tentativas: 0,
    ...change,
  };
}
