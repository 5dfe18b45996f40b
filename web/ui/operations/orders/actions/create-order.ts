import { logEvent } from '../../../core/diary/log';
import { t } from '../../../core/i18n';
import type { ShellCore } from '../../../core/dashboard/shell-data';
import { failureText } from '../../../core/queue/failure-text';
import { isRejection } from '../../../core/queue/failure-class';
import {
  keepOrder,
  removeQueuedOrder,
  updateQueuedOrder,
  type QueuedOrderEntry,
} from '../../../core/queue/order-queue';
import { customerFor, placeholderOrder } from '../../../core/queue/order-placeholder';
import { clockTime, type Order } from '../../../core/shell/records';
import { randomUuid } from '../../../core/random-uuid';
import type { OrderInput, ServerTotals } from '../order-input';
import { sendOrder } from '../send-order';

export type CreatedOrder = Order & { serverTotals?: ServerTotals };

export type CreateOrderShell = Pick<
  ShellCore,
  | 'client'
  | 'teamId'
  | 'orders'
  | 'rememberOwnWrite'
  | 'refresh'
  | 'queuesChanged'
  | 'enterNoNetwork'
>;

/** The clock and the client id, replaceable in tests. */
export interface CreateOrderOptions {
  now?: () => Date;
  clientId?: () => string;
}

/**
 * "Enviar para cozinha": the order goes to the backend when it answers and
 * waits in this device's queue when it does not; a rejection is the
 * cashier's to fix and queues nothing. Without a store it lives on this
 * screen only.
 */
export async function createOrder(
  shell: CreateOrderShell,
  input: OrderInput,
  options: CreateOrderOptions = {},
): Promise<CreatedOrder> {
  const now = (options.now ?? (() => new Date()))();
  const teamId = shell.teamId.value;
  if (!teamId) return createLocalOrder(shell, input, now);
  const clientId = (options.clientId ?? randomUuid)();
  const entry = queueEntry(input, teamId, clientId, now);
  logEvent('ORDER_CREATED', {
    pedido: clientId,
    canal: input.orderType,
    mesa: input.tableNumber ?? null,
    itens: input.items.length,
  });
  // Written before the first byte leaves: if the program dies mid-send, the
  // order is still here and its client id keeps the backend from making it twice.
  const kept = keepOrder(entry);
  try {
    const sent = await sendOrder(shell, entry);
    return { ...sent.order, serverTotals: sent.serverTotals };
  } catch (failure) {
    const motivo = failureText(failure);
    if (isRejection(motivo)) {
      removeQueuedOrder(teamId, clientId);
      logEvent('ORDER_REJECTED', { pedido: clientId, motivo, origem: 'balcao' });
      throw new Error(motivo, { cause: failure });
    }
    if (!kept || !keepOrder(entry))
      throw new Error(t('erro.pedido.naoGuardado'), { cause: failure });
    updateQueuedOrder(teamId, clientId, { ultimoErro: motivo });
    shell.queuesChanged();
    shell.enterNoNetwork();
    logEvent('ORDER_QUEUED', { pedido: clientId, motivo });
    return placeholderOrder(entry, input.total);
  }
}

function queueEntry(
  input: OrderInput,
  teamId: string,
  clientId: string,
  now: Date,
): QueuedOrderEntry {
  const entry: QueuedOrderEntry = {
    clientId,
    teamId,
    orderType: input.orderType,
    itens: input.items.map((line) => ({
      product_id: line.id,
      quantity: line.quantity,
      name: line.name,
      price: line.price,
    })),
    criadoEm: now.toISOString(),
    tentativas: 0,
  };
  if (input.orderType === 'Mesa' && input.tableNumber !== undefined) {
    entry.tableNumber = input.tableNumber;
  }
  if (input.paymentMethod) entry.paymentMethod = input.paymentMethod;
  if (input.bairro) entry.bairro = input.bairro;
  if (input.endereco) entry.endereco = input.endereco;
  if (input.customerId) entry.customerId = input.customerId;
  if (input.telefone) entry.telefone = input.telefone;
  return entry;
}

/** Without a store (sample data, signed out) the order lives on this screen only. */
function createLocalOrder(shell: CreateOrderShell, input: OrderInput, now: Date): CreatedOrder {
  const orders = shell.orders.value;
  const highest = Math.max(
    1048,
    ...orders.map((order) => Number(order.id.replace(/^#/u, ''))).filter(Number.isFinite),
  );
  const order: Order = {
    id: `#${highest + 1}`,
    customer: customerFor(input.orderType, input.tableNumber),
    channel: input.orderType,
    createdAt: clockTime(now.toISOString()),
    createdAtISO: now.toISOString(),
    total: input.total,
    status: 'Novo',
    items: input.items.reduce((sum, line) => sum + line.quantity, 0),
    lines: input.items.map((line) => ({
      name: line.name,
      quantity: line.quantity,
      productId: line.id,
    })),
    entregador: null,
    paymentStatus: input.paymentMethod ? 'paid' : 'pending',
  };
  if (input.orderType === 'Mesa' && input.tableNumber !== undefined)
    order.table = input.tableNumber;
  if (input.paymentMethod) order.paymentMethod = input.paymentMethod;
  shell.orders.value = [order, ...orders];
  return order;
}
