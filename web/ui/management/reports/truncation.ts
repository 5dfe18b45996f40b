import type { Order } from '../../core/shell/records';
import type { Period } from '../metrics/periods';

/** The shell holds at most this many of the store's newest orders. */
export const HELD_ORDERS = 500;

/** The oldest readable creation instant among the held orders. */
export function oldestHeld(orders: readonly Order[]): Date | null {
  let oldest: number | null = null;
  for (const order of orders) {
    const instant = order.createdAtISO ? new Date(order.createdAtISO).getTime() : Number.NaN;
    if (!Number.isNaN(instant) && (oldest === null || instant < oldest)) oldest = instant;
  }
  return oldest === null ? null : new Date(oldest);
}

/**
 * The date from which the held orders are complete, when a period reaches
 * further back than they do and the shell may have left older ones behind;
 * null when the figures cover the whole period.
 */
export function missingBefore(orders: readonly Order[], period: Period): Date | null {
  if (!period.inicio || orders.length < HELD_ORDERS) return null;
  const oldest = oldestHeld(orders);
  return oldest && period.inicio < oldest ? oldest : null;
}
