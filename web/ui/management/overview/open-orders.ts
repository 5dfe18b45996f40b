import type { Order } from '../../core/shell/records';
import { isInProgress } from '../../core/shell/vocabulary';

const SHOWN = 4;

/** The overview's first open orders: the ones waiting on this device first, then the held ones, newest first. */
export function firstOpenOrders(queued: readonly Order[], held: readonly Order[]): Order[] {
  return [...queued, ...held.filter((order) => isInProgress(order.status))].slice(0, SHOWN);
}
