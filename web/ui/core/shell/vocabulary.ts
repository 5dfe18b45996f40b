export const ORDER_STATUS_LABELS = {
  new: 'Novo',
  preparing: 'Preparando',
  ready: 'Pronto',
  out_for_delivery: 'Saiu para entrega',
  delivered: 'Entregue',
  cancelled: 'Cancelado',
} as const;

export type OrderStatusKey = keyof typeof ORDER_STATUS_LABELS;
export type OrderStatus = (typeof ORDER_STATUS_LABELS)[OrderStatusKey];

export const CHANNEL_LABELS = { table: 'Mesa', counter: 'Balcão', delivery: 'Delivery' } as const;
export type Channel = (typeof CHANNEL_LABELS)[keyof typeof CHANNEL_LABELS];

export const TABLE_STATUS_LABELS = {
  free: 'Livre',
  occupied: 'Ocupada',
  reserved: 'Reservada',
} as const;

export function statusLabel(key: unknown): OrderStatus | undefined {
  return typeof key === 'string' && key in ORDER_STATUS_LABELS
    ? ORDER_STATUS_LABELS[key as OrderStatusKey]
    : undefined;
}

/** In progress: still being prepared or delivered. */
export function isInProgress(status: string): boolean {
  return status !== 'Entregue' && status !== 'Cancelado';
}

/** Open on a table: still on the table's bill (a delivered but unpaid order counts). */
export function isOpenOnTable(order: { status: string; paymentStatus: string }): boolean {
  if (order.status === 'Cancelado') return false;
  return !(order.status === 'Entregue' && order.paymentStatus === 'paid');
}
