import type { Order } from '../../core/shell/records';

export interface TabLine {
  name: string;
  quantity: number;
}

/**
 * What the table had, summed by name over the tab's orders in the order it
 * was first asked for, so the cashier can read the bill out before taking it.
 */
export function tabLines(orders: readonly Pick<Order, 'lines'>[]): TabLine[] {
  const byName = new Map<string, number>();
  for (const order of orders) {
    for (const line of order.lines) {
      byName.set(line.name, (byName.get(line.name) ?? 0) + line.quantity);
    }
  }
  return [...byName].map(([name, quantity]) => ({ name, quantity }));
}
