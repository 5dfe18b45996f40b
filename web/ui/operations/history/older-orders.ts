import type { SupabaseClient } from '@supabase/supabase-js';
import { ORDER_SELECT, orderFromRow, type Order, type Row } from '../../core/shell/records';

/** Orders fetched per press of "load older": a page the screen renders at once. */
export const OLDER_PAGE_SIZE = 200;

export interface OlderPage {
  orders: Order[];
  /** Whether the backend may hold still older orders in the period. */
  more: boolean;
}

/**
 * The next page of the store's orders from `before` (the oldest instant the
 * screen has) back, newest first, down to the period's start when it has one.
 * The screen's instants are cut to the millisecond while the database keeps
 * microseconds, so the page reaches one millisecond past `before` and may
 * repeat orders the screen already has: callers drop those by id.
 */
export async function fetchOlderOrders(
  client: SupabaseClient,
  teamId: string,
  before: string,
  since: Date | null,
): Promise<OlderPage> {
  let query = client
    .from('restaurant_orders')
    .select(ORDER_SELECT)
    .eq('team_id', teamId)
    .lt('created_at', new Date(new Date(before).getTime() + 1).toISOString());
  if (since) query = query.gte('created_at', since.toISOString());
  const { data, error } = await query
    .order('created_at', { ascending: false })
    .limit(OLDER_PAGE_SIZE);
  if (error) throw new Error(error.message || '');
  const orders = ((data ?? []) as unknown as Row[]).map(orderFromRow);
  return { orders, more: orders.length === OLDER_PAGE_SIZE };
}
