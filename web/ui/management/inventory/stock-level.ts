import type { StockItem } from '../../core/shell/records';

/**
 * How full the item is against its maximum, 0 to 100. An item without a
 * maximum (0, as older backups carry) counts as full when it holds anything,
 * so the bar never shows a division by zero.
 */
export function stockLevel(item: Pick<StockItem, 'quantity' | 'maximum'>): number {
  if (!(item.maximum > 0)) return item.quantity > 0 ? 100 : 0;
  return Math.max(0, Math.min(100, Math.round((item.quantity / item.maximum) * 100)));
}

export function stockValue(items: readonly StockItem[]): number {
  return items.reduce((sum, item) => sum + item.quantity * item.costPrice, 0);
}
