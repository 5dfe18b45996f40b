import type { Order } from '../../core/shell/records';

/** "Todos" lets every order through; "casa" as origin means the store's own orders. */
export const EVERY = 'Todos';
export const OWN_ORIGIN = 'casa';

export interface HistoryFilter {
  search: string;
  channel: string;
  status: string;
  origin: string;
}

export const NO_FILTER: HistoryFilter = {
  search: '',
  channel: EVERY,
  status: EVERY,
  origin: EVERY,
};

const lowered = (text: string) => text.toLocaleLowerCase('pt-BR');

/** Whether an order passes every filter of the history; the list keeps its order. */
export function matchesHistoryFilter(order: Order, filter: HistoryFilter): boolean {
  if (filter.channel !== EVERY && order.channel !== filter.channel) return false;
  if (filter.status !== EVERY && order.status !== filter.status) return false;
  if (
    filter.origin === OWN_ORIGIN
      ? Boolean(order.origem)
      : filter.origin !== EVERY && order.origem !== filter.origin
  )
    return false;
  const wanted = lowered(filter.search.trim());
  if (wanted === '') return true;
  return [order.id, order.customer, ...order.lines.map((line) => line.name)].some((text) =>
    lowered(text).includes(wanted),
  );
}

/** The origin keys present among the orders, sorted. */
export function originsPresent(orders: readonly Order[]): string[] {
  return [...new Set(orders.flatMap((order) => (order.origem ? [order.origem] : [])))].sort();
}

export interface HistorySummary {
  count: number;
  /** Sum of the orders that are not cancelled. */
  total: number;
  cancelled: number;
}

export function summarise(orders: readonly Order[]): HistorySummary {
  const kept = orders.filter((order) => order.status !== 'Cancelado');
  const cents = kept.reduce((sum, order) => sum + Math.round(order.total * 100), 0);
  return { count: orders.length, total: cents / 100, cancelled: orders.length - kept.length };
}

export interface DayCard {
  label: string;
  total: number;
  orders: Order[];
}

/**
 * One card per day label, in the order the labels first occur (the list is
 * newest first, so the newest day leads), each with its non-cancelled sum.
 */
export function dayCards(orders: readonly Order[], dayLabel: (order: Order) => string): DayCard[] {
  const cards = new Map<string, Order[]>();
  for (const order of orders) {
    const label = dayLabel(order);
    const list = cards.get(label);
    if (list) list.push(order);
    else cards.set(label, [order]);
  }
  return [...cards].map(([label, list]) => ({ label, total: summarise(list).total, orders: list }));
}
