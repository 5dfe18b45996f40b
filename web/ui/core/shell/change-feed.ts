import type { SupabaseClient } from '@supabase/supabase-js';
import type { Signal } from '@preact/signals';
import type { EchoKind, EchoMemory } from './echo-memory';
import {
  ORDER_SELECT,
  orderFromRow,
  stockItemFromRow,
  toNumber,
  type Order,
  type Row,
  type StockItem,
} from './records';
import { statusLabel } from './vocabulary';

export interface RowChange {
  table: string;
  eventType: 'INSERT' | 'UPDATE' | 'DELETE';
  new: Row;
}

export interface ChangeTargets {
  orders: Signal<Order[]>;
  stockItems: Signal<StockItem[]>;
  echoes: EchoMemory;
  /** One order row by id with the order select, or null when absent or failed. */
  fetchOrder: (id: string) => Promise<Row | null>;
  scheduleRefresh: () => void;
}

/**
 * Applies other devices' changes: known orders and stock items are patched in
 * place, new orders fetched alone, and anything else becomes one coalesced
 * reload. The echo of this device's own write (the row still carries what
 * this device wrote) is ignored; any other change to the row is applied.
 */
export class ChangeFeedHandler {
  private readonly fetching = new Set<string>();

  constructor(private readonly targets: ChangeTargets) {}

  handle(change: RowChange): void {
    switch (change.table) {
      case 'restaurant_orders':
        return this.orderChanged(change);
      case 'restaurant_products':
        if (this.isEcho('product', change)) return;
        return this.targets.scheduleRefresh();
      case 'restaurant_stock_items':
        return this.stockChanged(change);
      default:
        return this.targets.scheduleRefresh();
    }
  }

  private isEcho(kind: EchoKind, change: RowChange): boolean {
    const id = change.new.id;
    return typeof id === 'string' && this.targets.echoes.isEcho(kind, id, change.new);
  }

  private orderChanged(change: RowChange): void {
    if (this.isEcho('order', change)) return;
    const id = typeof change.new.id === 'string' ? change.new.id : null;
    const orders = this.targets.orders;
    const known = id ? orders.value.find((order) => order.dbId === id) : undefined;
    if (id && !known) {
      void this.fetchNewOrder(id);
      return;
    }
    if (known && change.eventType === 'UPDATE') {
      orders.value = orders.value.map((order) =>
        order === known ? patchOrder(order, change.new) : order,
      );
      return;
    }
    this.targets.scheduleRefresh();
  }

  private async fetchNewOrder(id: string): Promise<void> {
    if (this.fetching.has(id)) return;
    this.fetching.add(id);
    try {
      const row = await this.targets.fetchOrder(id);
      if (!row) {
        this.targets.scheduleRefresh();
        return;
      }
      const orders = this.targets.orders;
      if (!orders.value.some((order) => order.dbId === id)) {
        orders.value = [orderFromRow(row), ...orders.value];
      }
    } finally {
      this.fetching.delete(id);
    }
  }

  private stockChanged(change: RowChange): void {
    if (this.isEcho('stock', change)) return;
    const items = this.targets.stockItems;
    const index = items.value.findIndex((item) => item.id === change.new.id);
    if (change.eventType !== 'DELETE' && index >= 0) {
      const next = [...items.value];
      next[index] = stockItemFromRow(change.new);
      items.value = next;
      return;
    }
    this.targets.scheduleRefresh();
  }
}

function patchOrder(order: Order, row: Row): Order {
  const patched: Order = { ...order, total: toNumber(row.total ?? order.total) };
  delete patched.pendente;
  delete patched.statusPendente;
  const status = statusLabel(row.status);
  if (status) patched.status = status;
  if (typeof row.payment_status === 'string') patched.paymentStatus = row.payment_status;
  if (typeof row.payment_method === 'string' && row.payment_method) {
    patched.paymentMethod = row.payment_method;
  }
  if (typeof row.customer_name === 'string' && row.customer_name)
    patched.customer = row.customer_name;
  if (typeof row.customer_phone === 'string') patched.customerPhone = row.customer_phone;
  if (typeof row.tracking_code === 'string' && row.tracking_code) {
    patched.trackingCode = row.tracking_code;
  }
  return patched;
}

const FEED_TABLES = [
  'restaurant_orders',
  'restaurant_tables',
  'restaurant_products',
  'restaurant_stock_items',
  // Areas and couriers reload the store: the point of sale offers and charges them.
  'restaurant_delivery_areas',
  'restaurant_couriers',
];

/**
 * Opens the store's channel "gastrovia-<id>"; returns the function that closes
 * it. A live channel that drops on its own (server gone, network lost) calls
 * `onDropped`, so the shell runs a load and finds out where it stands.
 */
export function openStoreChannel(
  client: SupabaseClient,
  teamId: string,
  handler: ChangeFeedHandler,
  onDropped: () => void,
): () => void {
  let closing = false;
  let channel = client.channel(`gastrovia-${teamId}`);
  for (const table of FEED_TABLES) {
    channel = channel.on(
      'postgres_changes',
      { event: '*', schema: 'public', table, filter: `team_id=eq.${teamId}` },
      (payload) =>
        handler.handle({
          table,
          eventType: payload.eventType,
          new: payload.new as Row,
        }),
    );
  }
  // Only a channel that was live can drop: a change feed that never answers
  // (not offered by the server) must not turn into a reload loop.
  let live = false;
  channel.subscribe((status) => {
    if (status === 'SUBSCRIBED') {
      live = true;
      return;
    }
    if (live && !closing) {
      live = false;
      onDropped();
    }
  });
  return () => {
    closing = true;
    void client.removeChannel(channel);
  };
}

export async function fetchOrderRow(
  client: SupabaseClient,
  teamId: string,
  id: string,
): Promise<Row | null> {
  const { data, error } = await client
    .from('restaurant_orders')
    .select(ORDER_SELECT)
    .eq('team_id', teamId)
    .eq('id', id)
    .maybeSingle();
  return error || !data ? null : (data as unknown as Row);
}
