import { describe, expect, it, vi } from 'vitest';
import { signal } from '@preact/signals';
import { ChangeFeedHandler } from '../../ui/core/shell/change-feed';
import { EchoMemory } from '../../ui/core/shell/echo-memory';
import { orderFromRow, type Order, type StockItem } from '../../ui/core/shell/records';

const orderRow = (id: string, fields: Record<string, unknown> = {}) => ({
  id,
  order_number: 7,
  channel: 'counter',
  status: 'new',
  total: 20,
  payment_status: 'pending',
  created_at: '2026-12-12T15:00:00Z',
  ...fields,
});

function setup(fetched: Record<string, unknown> | null = null) {
  let now = 0;
  const echoes = new EchoMemory(() => now);
  const orders = signal<Order[]>([{ ...orderFromRow(orderRow('o1')), statusPendente: true }]);
  const stockItems = signal<StockItem[]>([
    {
      id: 's1',
      name: 'Pão',
      category: '',
      unit: 'un',
      quantity: 5,
      minimum: 1,
      maximum: 10,
      costPrice: 0,
      updatedAt: '',
    },
  ]);
  const scheduleRefresh = vi.fn();
  const fetchOrder = vi.fn(async () => fetched);
  const handler = new ChangeFeedHandler({
    orders,
    stockItems,
    echoes,
    fetchOrder,
    scheduleRefresh,
  });
  return {
    handler,
    orders,
    stockItems,
    scheduleRefresh,
    fetchOrder,
    echoes,
    advance: (ms: number) => (now += ms),
  };
}

describe('change feed', () => {
  it('patches a known order in place and clears its pending mark', () => {
    const feed = setup();
    feed.handler.handle({
      table: 'restaurant_orders',
      eventType: 'UPDATE',
      new: orderRow('o1', { status: 'ready', payment_status: 'paid', customer_name: '' }),
    });
    const [order] = feed.orders.value;
    expect([order?.status, order?.paymentStatus, order?.customer, order?.statusPendente]).toEqual([
      'Pronto',
      'paid',
      'Balcão',
      undefined,
    ]);
    expect(feed.scheduleRefresh).not.toHaveBeenCalled();
  });

  it('keeps the status when the backend key is unknown', () => {
    const feed = setup();
    feed.handler.handle({
      table: 'restaurant_orders',
      eventType: 'UPDATE',
      new: orderRow('o1', { status: 'weird', total: '31.5' }),
    });
    expect(feed.orders.value[0]?.status).toBe('Novo');
    expect(feed.orders.value[0]?.total).toBe(31.5);
  });

  it('ignores the echo of its own order write for 15 s and applies it later', () => {
    const feed = setup();
    feed.echoes.remember('order', 'o1', { status: 'ready' });
    feed.advance(10_000);
    feed.handler.handle({
      table: 'restaurant_orders',
      eventType: 'UPDATE',
      new: orderRow('o1', { status: 'ready' }),
    });
    expect(feed.orders.value[0]?.status).toBe('Novo');
    feed.advance(10_000);
    feed.handler.handle({
      table: 'restaurant_orders',
      eventType: 'UPDATE',
      new: orderRow('o1', { status: 'ready' }),
    });
    expect(feed.orders.value[0]?.status).toBe('Pronto');
  });

  it("applies another terminal's change to an order this terminal sent moments ago", () => {
    const feed = setup();
    feed.echoes.remember('order', 'o1', { status: 'new', payment_status: 'pending' });
    // The echo of the order's creation carries what this terminal wrote: ignored.
    feed.handler.handle({ table: 'restaurant_orders', eventType: 'INSERT', new: orderRow('o1') });
    expect(feed.scheduleRefresh).not.toHaveBeenCalled();
    feed.advance(2_000);
    feed.handler.handle({
      table: 'restaurant_orders',
      eventType: 'UPDATE',
      new: orderRow('o1', { status: 'preparing' }),
    });
    expect(feed.orders.value[0]?.status).toBe('Preparando');
  });

  it('fetches a new order once, however many events arrive meanwhile, and puts it first', async () => {
    const feed = setup(orderRow('o2', { order_number: 8 }));
    feed.handler.handle({ table: 'restaurant_orders', eventType: 'INSERT', new: orderRow('o2') });
    feed.handler.handle({ table: 'restaurant_orders', eventType: 'UPDATE', new: orderRow('o2') });
    await vi.waitFor(() => expect(feed.orders.value).toHaveLength(2));
    expect(feed.fetchOrder).toHaveBeenCalledTimes(1);
    expect(feed.orders.value[0]?.id).toBe('#8');
  });

  it('reloads when a new order cannot be fetched, and for deletes and table changes', async () => {
    const feed = setup(null);
    feed.handler.handle({ table: 'restaurant_orders', eventType: 'INSERT', new: orderRow('o3') });
    await vi.waitFor(() => expect(feed.scheduleRefresh).toHaveBeenCalledTimes(1));
    feed.handler.handle({ table: 'restaurant_orders', eventType: 'DELETE', new: {} });
    feed.handler.handle({ table: 'restaurant_tables', eventType: 'UPDATE', new: { id: 't1' } });
    expect(feed.scheduleRefresh).toHaveBeenCalledTimes(3);
  });

  it('replaces a known stock item from the row and reloads for unknown ones or deletes', () => {
    const feed = setup();
    feed.handler.handle({
      table: 'restaurant_stock_items',
      eventType: 'UPDATE',
      new: { id: 's1', name: 'Pão', quantity: '2.5', minimum: 1, maximum: 10, unit: 'un' },
    });
    expect(feed.stockItems.value[0]?.quantity).toBe(2.5);
    feed.handler.handle({
      table: 'restaurant_stock_items',
      eventType: 'INSERT',
      new: { id: 's9' },
    });
    feed.handler.handle({ table: 'restaurant_stock_items', eventType: 'DELETE', new: {} });
    expect(feed.scheduleRefresh).toHaveBeenCalledTimes(2);
  });

  it('reloads for product changes unless they echo an own write', () => {
    const feed = setup();
    feed.echoes.remember('product', 'p1', { is_available: false });
    feed.handler.handle({
      table: 'restaurant_products',
      eventType: 'UPDATE',
      new: { id: 'p1', is_available: false },
    });
    expect(feed.scheduleRefresh).not.toHaveBeenCalled();
    feed.handler.handle({ table: 'restaurant_products', eventType: 'UPDATE', new: { id: 'p2' } });
    expect(feed.scheduleRefresh).toHaveBeenCalledTimes(1);
  });
});
