import type { SupabaseClient } from '@supabase/supabase-js';
import { t } from '../i18n';
import { ORDER_SELECT, orderFromRow, type Order, type Row } from '../shell/records';

export const ORDER_PAGE_SIZE = 1000;
export const ORDER_PAGE_LIMIT = 20;

export interface OrderHistory {
  orders: Order[];
  /** True when a short page showed that every order of the store was read. */
  complete: boolean;
}

/**
 * Every order of the store for the backup, newest first, a page of 1000 at a
 * time and at most 20 pages (the screens keep only the latest 500). A failed
 * page fails the whole read: a backup must not silently miss orders.
 */
export async function readOrderHistory(
  client: SupabaseClient,
  teamId: string,
  onPage: (ordersSoFar: number) => void = () => undefined,
): Promise<OrderHistory> {
  const orders: Order[] = [];
  const seen = new Set<string>();
  for (let page = 0; page < ORDER_PAGE_LIMIT; page += 1) {
    const from = page * ORDER_PAGE_SIZE;
    const { data, error } = await client
      .from('restaurant_orders')
      .select(ORDER_SELECT)
      .eq('team_id', teamId)
      .order('created_at', { ascending: false })
      // Orders of one instant would otherwise come in any order, and a page
      // boundary among them could repeat one order and skip another.
      .order('id', { ascending: false })
      .range(from, from + ORDER_PAGE_SIZE - 1);
    if (error) throw new Error(error.message || t('backup.falhaExportar'), { cause: error });
    const rows = (data ?? []) as unknown as Row[];
    // An order taken while the export runs comes first and pushes the older
    // ones down a place, so a page can begin with the last order of the page
    // before: it is counted once.
    for (const order of rows.map(orderFromRow)) {
      if (seen.has(order.id)) continue;
      seen.add(order.id);
      orders.push(order);
    }
    onPage(orders.length);
    if (rows.length < ORDER_PAGE_SIZE) return { orders, complete: true };
  }
  return { orders, complete: false };
}
