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
