import type { ReadonlySignal, Signal } from '@preact/signals';
import { logEvent } from '../../core/diary/log';
import { failureText } from '../../core/queue/failure-text';
import {
  keepOrder,
  removeQueuedOrder,
  updateQueuedOrder,
  type QueuedOrderEntry,
} from '../../core/queue/order-queue';
import { customerFor, placeholderOrder } from '../../core/queue/order-placeholder';
import { queueStatusChange } from '../../core/queue/status-queue';
import { isRejection } from '../../core/queues/failure-class';
import { readStoreQueues, type StoreQueues } from '../../core/queues/read';
import type { ConnectionState } from '../../core/shell/connection';
import { clockTime, type Order } from '../../core/shell/records';
import type { OrderStatus } from '../../core/shell/vocabulary';
import { statusKeyOf } from '../vocabulary/order-flow';
import { newClientId, type OrderInput, type ServerTotals } from './order-input';
import { sendOrder, type SendDependencies } from './send-order';

export type CreatedOrder = Order & { serverTotals?: ServerTotals };

export const NOT_KEPT =
  'Sem conexão, e este terminal não conseguiu guardar o pedido para enviar depois. Nada foi registrado: confira o espaço do aparelho e tente de novo.';

export interface OrderOperationsDependencies extends SendDependencies {
  teamId: ReadonlySignal<string | null>;
  connection: ReadonlySignal<ConnectionState>;
  orders: Signal<Order[]>;
  fila: Signal<StoreQueues['fila']>;
  mudancas: Signal<StoreQueues['mudancas']>;
  enterSemRede: () => void;
  now?: () => Date;
  clientId?: () => string;
}

/**
 * `createOrder` and `advanceOrder` of the shell data: orders go to the backend
 * when it answers and wait in this device's queues when it does not.
 */
export class OrderOperations {
  constructor(private readonly deps: OrderOperationsDependencies) {}

  private now(): Date {
    return (this.deps.now ?? (() => new Date()))();
  }

  /** Shows the stored queues on screen (banners, "Na fila" rows, pending statuses). */
  queuesChanged(): void {
    const teamId = this.deps.teamId.value;
    if (!teamId) return;
    const queues = readStoreQueues(teamId);
    this.deps.fila.value = queues.fila;
    this.deps.mudancas.value = queues.mudancas;
  }

  async createOrder(input: OrderInput): Promise<CreatedOrder> {
    const teamId = this.deps.teamId.value;
    if (!teamId) return this.createLocalOrder(input);
    const clientId = (this.deps.clientId ?? newClientId)();
    const entry = this.queueEntry(input, teamId, clientId);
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
      const sent = await sendOrder(this.deps, entry);
      return { ...sent.order, serverTotals: sent.serverTotals };
    } catch (failure) {
      const motivo = failureText(failure);
      if (isRejection(motivo)) {
        removeQueuedOrder(teamId, clientId);
        logEvent('ORDER_REJECTED', { pedido: clientId, motivo, origem: 'balcao' });
        throw new Error(motivo, { cause: failure });
      }
      if (!kept || !keepOrder(entry)) throw new Error(NOT_KEPT, { cause: failure });
      updateQueuedOrder(teamId, clientId, { ultimoErro: motivo });
      this.queuesChanged();
      this.deps.enterSemRede();
      logEvent('ORDER_QUEUED', { pedido: clientId, motivo });
      return placeholderOrder(entry, input.total);
    }
  }

  private queueEntry(input: OrderInput, teamId: string, clientId: string): QueuedOrderEntry {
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
      criadoEm: this.now().toISOString(),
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
  private createLocalOrder(input: OrderInput): CreatedOrder {
    const orders = this.deps.orders.value;
    const highest = Math.max(
      1048,
      ...orders.map((order) => Number(order.id.replace(/^#/u, ''))).filter(Number.isFinite),
    );
    const now = this.now();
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
    this.deps.orders.value = [order, ...orders];
    return order;
  }

  async advanceOrder(id: string, status: OrderStatus, courierId: string | null): Promise<void> {
    const order = this.deps.orders.value.find((candidate) => candidate.id === id);
    const teamId = this.deps.teamId.value;
    let queued = false;
    if (order?.dbId && teamId) {
      if (this.deps.connection.value === 'sem-rede') {
        this.queueStatus(teamId, order.dbId, status);
        queued = true;
      } else if (this.deps.connection.value === 'connected') {
        queued = !(await this.writeStatus(teamId, order, status, courierId));
      }
    }
    this.setLocalStatus(id, status, queued);
  }

  /** Writes the change; false when it could not reach the backend and was queued instead. */
  private async writeStatus(
    teamId: string,
    order: Order,
    status: OrderStatus,
    courierId: string | null,
  ): Promise<boolean> {
    const change: Record<string, unknown> = { status: statusKeyOf(status) };
    if (courierId) change.courier_id = courierId;
    const { error } = await this.deps.client
      .from('restaurant_orders')
      .update(change)
      .eq('id', order.dbId ?? '');
    if (error) {
      const motivo = failureText(error);
      if (isRejection(motivo)) throw new Error(motivo);
      this.queueStatus(teamId, order.dbId ?? '', status, motivo);
      this.deps.enterSemRede();
      return false;
    }
    const settlesTable =
      order.table !== undefined && (status === 'Entregue' || status === 'Cancelado');
    if (settlesTable || courierId) await this.deps.reload();
    return true;
  }

  private queueStatus(teamId: string, dbId: string, status: OrderStatus, motivo?: string): void {
    const entry = { dbId, status, em: this.now().toISOString(), tentativas: 0 };
    queueStatusChange(teamId, motivo ? { ...entry, ultimoErro: motivo } : entry);
    logEvent(
      'STATUS_QUEUED',
      motivo ? { pedido: dbId, para: status, motivo } : { pedido: dbId, para: status },
    );
    this.queuesChanged();
  }

  private setLocalStatus(id: string, status: OrderStatus, queued: boolean): void {
    this.deps.orders.value = this.deps.orders.value.map((order) =>
      order.id === id ? { ...order, status, ...(queued ? { statusPendente: true } : {}) } : order,
    );
  }
}
