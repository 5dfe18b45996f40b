import type { ShellCore } from '../../core/dashboard/shell-data';
import { removeQueuedOrder, type QueuedOrderEntry } from '../../core/queue/order-queue';
import { customerFor } from '../../core/queue/order-placeholder';
import { clockTime, toNumber, type Order, type Row } from '../../core/shell/records';
import { CHANNEL_KEYS } from '../vocabulary/order-flow';
import type { ServerTotals } from './order-input';

export interface SentOrder {
  order: Order;
  serverTotals: ServerTotals;
}

export type SendOrderShell = Pick<ShellCore, 'client' | 'rememberOwnWrite' | 'refresh'>;

function procedureArguments(entry: QueuedOrderEntry) {
  const isTable = entry.orderType === 'Mesa';
  return {
    p_team_id: entry.teamId,
    p_channel: CHANNEL_KEYS[entry.orderType] ?? entry.orderType,
    p_items: entry.itens.map((line) => ({ product_id: line.product_id, quantity: line.quantity })),
    p_table_number: isTable ? (entry.tableNumber ?? null) : null,
    p_customer_name: customerFor(entry.orderType, entry.tableNumber),
    p_customer_id: entry.customerId ?? null,
    p_payment_method: entry.paymentMethod ?? null,
    p_payment_status: entry.paymentMethod ? 'paid' : 'pending',
    p_client_id: entry.clientId,
    p_bairro: entry.bairro ?? null,
    p_endereco: entry.endereco ?? null,
    p_customer_phone: entry.telefone ?? null,
    // The time the order was taken, so a queued order keeps its place in the day.
    p_criado_em: entry.criadoEm,
  };
}

async function trackingCodeOf(deps: SendOrderShell, id: string): Promise<string | undefined> {
  const { data, error } = await deps.client
    .from('restaurant_orders')
    .select('tracking_code')
    .eq('id', id)
    .maybeSingle();
  const code = (data as Row | null)?.tracking_code;
  return !error && typeof code === 'string' && code !== '' ? code : undefined;
}

/**
 * Creates the order on the backend and takes it out of the device queue. The
 * client id makes this safe to repeat: a repeat returns the order already
 * made. Throws the backend's error.
 */
export async function sendOrder(deps: SendOrderShell, entry: QueuedOrderEntry): Promise<SentOrder> {
  const args = procedureArguments(entry);
  const { data, error } = await deps.client.rpc('create_restaurant_order', args);
  if (error) throw error;
  const result = (data ?? {}) as Row;
  const id = String(result.id ?? '');
  // The backend has it: out of the device queue before the reload reads the queue again.
  removeQueuedOrder(entry.teamId, entry.clientId);
  // What this device set on the new row: its echo carries exactly this, while
  // a change by another terminal (the kitchen starting it) differs.
  deps.rememberOwnWrite('order', id, {
    status: 'new',
    payment_status: args.p_payment_status,
    payment_method: args.p_payment_method,
    customer_name: args.p_customer_name,
    customer_phone: args.p_customer_phone,
  });
  let trackingCode = typeof result.tracking_code === 'string' ? result.tracking_code : undefined;
  if (!trackingCode && entry.orderType !== 'Mesa') trackingCode = await trackingCodeOf(deps, id);
  const items = (Array.isArray(result.items) ? result.items : []) as Row[];
  const order: Order = {
    id: `#${toNumber(result.order_number)}`,
    dbId: id,
    customer: customerFor(entry.orderType, entry.tableNumber),
    channel: entry.orderType,
    createdAt: clockTime(entry.criadoEm),
    createdAtISO: entry.criadoEm,
    total: toNumber(result.total),
    status: 'Novo',
    items: items.reduce((sum, item) => sum + toNumber(item.quantity), 0),
    lines: items.map((item) => ({
      name: String(item.name ?? ''),
      quantity: toNumber(item.quantity),
      productId: null,
    })),
    entregador: null,
    paymentStatus: entry.paymentMethod ? 'paid' : 'pending',
  };
  if (entry.tableNumber !== undefined) order.table = entry.tableNumber;
  if (trackingCode) order.trackingCode = trackingCode;
  if (entry.paymentMethod) order.paymentMethod = entry.paymentMethod;
  await deps.refresh();
  return {
    order,
    serverTotals: {
      subtotal: toNumber(result.subtotal),
      serviceFee: toNumber(result.service_fee),
      serviceFeeRate: toNumber(result.service_fee_rate),
      deliveryFee: toNumber(result.delivery_fee),
    },
  };
}
