import type { SupabaseClient } from '@supabase/supabase-js';
import type { Order, Row } from '../../core/shell/records';
import { toNumber } from '../../core/shell/records';
import type { ReceiptData } from '../../printing/receipt-data';
import type { CreatedOrder } from './actions/create-order';
import type { OrderInput } from './order-input';
import { trackingAddress } from './tracking-link';

/** The receipt of an order just sent from the point of sale (or kept in the queue). */
export function receiptForSent(
  input: OrderInput,
  created: CreatedOrder,
  store: { tradeName: string; serviceFee: number },
  now: Date,
): ReceiptData {
  const server = created.serverTotals;
  const receipt: ReceiptData = {
    orderId: created.id,
    orderType: input.orderType,
    items: input.items.map((line) => ({
      name: line.name,
      quantity: line.quantity,
      price: line.price,
    })),
    subtotal: server?.subtotal ?? input.subtotal,
    serviceFee: server?.serviceFee ?? input.serviceFee,
    serviceFeeRate: server?.serviceFeeRate ?? store.serviceFee,
    total: created.total,
    createdAt: now,
    unitName: store.tradeName,
    trackingUrl: trackingAddress(),
  };
  if (input.orderType === 'Mesa' && input.tableNumber !== undefined)
    receipt.tableNumber = input.tableNumber;
  if (server?.deliveryFee) receipt.deliveryFee = server.deliveryFee;
  if (input.paymentMethod) receipt.paymentMethod = input.paymentMethod;
  if (created.trackingCode) receipt.trackingCode = created.trackingCode;
  if (created.naFila) receipt.provisional = true;
  return receipt;
}

/** The prices and fees the backend stored with an order. */
export interface StoredPricing {
  subtotal: number;
  serviceFee: number;
  serviceFeeRate: number;
  deliveryFee: number;
  total: number;
  items: { name: string; quantity: number; price: number }[];
}

export async function fetchStoredPricing(
  client: SupabaseClient,
  dbId: string,
): Promise<StoredPricing | null> {
  const { data, error } = await client
    .from('restaurant_orders')
    .select(
      'subtotal,service_fee,service_fee_rate,delivery_fee,total,restaurant_order_items(line,product_name,quantity,unit_price)',
    )
    .eq('id', dbId)
    .maybeSingle();
  if (error || !data) return null;
  const row = data as Row;
  const items = (
    Array.isArray(row.restaurant_order_items) ? row.restaurant_order_items : []
  ) as Row[];
  return {
    subtotal: toNumber(row.subtotal),
    serviceFee: toNumber(row.service_fee),
    serviceFeeRate: toNumber(row.service_fee_rate),
    deliveryFee: toNumber(row.delivery_fee),
    total: toNumber(row.total),
    items: [...items]
      .sort((a, b) => toNumber(a.line) - toNumber(b.line))
      .map((item) => ({
        name: String(item.product_name ?? ''),
        quantity: toNumber(item.quantity),
        price: toNumber(item.unit_price),
      })),
  };
}

/**
 * A stored order's receipt. With the backend's stored prices it is the
 * receipt as sold; without them (no network) the figures are rebuilt from the
 * total and the items print without prices.
 */
export function receiptForStored(
  order: Order,
  stored: StoredPricing | null,
  store: { tradeName: string; serviceFee: number },
): ReceiptData {
  const base = {
    orderId: order.id,
    orderType: order.channel,
    createdAt: order.createdAtISO ? new Date(order.createdAtISO) : new Date(),
    unitName: store.tradeName,
    ...(order.table !== undefined ? { tableNumber: order.table } : {}),
    ...(order.paymentStatus === 'paid' && order.paymentMethod
      ? { paymentMethod: order.paymentMethod }
      : {}),
  };
  if (stored) {
    return {
      ...base,
      items: stored.items,
      subtotal: stored.subtotal,
      serviceFee: stored.serviceFee,
      serviceFeeRate: stored.serviceFeeRate,
      deliveryFee: stored.deliveryFee,
      total: stored.total,
    };
  }
  const rate = order.channel === 'Mesa' ? store.serviceFee : 0;
  const subtotal = order.total / (1 + rate / 100);
  return {
    ...base,
    items: order.lines.map((line) => ({ name: line.name, quantity: line.quantity, price: 0 })),
    subtotal,
    serviceFee: order.total - subtotal,
    serviceFeeRate: rate,
    total: order.total,
  };
}
