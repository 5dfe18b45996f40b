import type { OrderStatus } from '../shell/vocabulary';

const FORWARD: OrderStatus[] = ['Novo', 'Preparando', 'Pronto', 'Saiu para entrega', 'Entregue'];

/**
 * The statuses a status change that waited on this device may overwrite: it
 * never moves an order back or reopens a finished one, whatever another
 * terminal did meanwhile. Empty means the change is dropped unsent.
 */
export function overwritableBy(target: string): OrderStatus[] {
  if (target === 'Cancelado') return FORWARD.slice(0, 4);
  const position = FORWARD.indexOf(target as OrderStatus);
  return position < 0 ? [] : FORWARD.slice(0, position);
}
