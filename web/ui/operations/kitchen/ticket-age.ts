import type { Order, Product } from '../../core/shell/records';

/** How an order's age reads against its preparation time. */
export type AgeTone = 'em-dia' | 'quase' | 'atrasado' | 'sem-previsao';

// From this share of the expected time on, the ticket warns that it is nearly late.
const NEARLY_LATE = 0.75;

/**
 * The minutes the order should take: its slowest product's preparation time,
 * as the lines are prepared side by side. Null when no product has one.
 */
export function expectedMinutes(order: Order, products: readonly Product[]): number | null {
  const prepTimes = new Map(products.map((product) => [product.id, product.prepTime]));
  const times = order.lines
    .map((line) => (line.productId ? (prepTimes.get(line.productId) ?? 0) : 0))
    .filter((minutes) => minutes > 0);
  return times.length > 0 ? Math.max(...times) : null;
}

/** Whole minutes since the order came in; never negative when clocks disagree. */
export function ageMinutes(order: Order, now: number): number {
  const since = Date.parse(order.createdAtISO);
  if (Number.isNaN(since)) return 0;
  return Math.max(0, Math.floor((now - since) / 60_000));
}

export function ageTone(age: number, expected: number | null): AgeTone {
  if (expected === null) return 'sem-previsao';
  if (age >= expected) return 'atrasado';
  return age >= expected * NEARLY_LATE ? 'quase' : 'em-dia';
}
