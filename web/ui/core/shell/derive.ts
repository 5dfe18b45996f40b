import { storeCurrency } from '../format/store-currency';
import type { QueuedStatus, QueuedWrite } from '../queue/stored-queues';
import {
  DEFAULT_OPERATION_SWITCHES,
  toNumber,
  type Customer,
  type DiningTable,
  type Order,
  type Product,
  type OperationSwitches,
  type Row,
  type UnitSettings,
} from './records';
import { isOpenOnTable, type OrderStatus } from './vocabulary';

/** Orders with a status change still waiting on this device show that status, marked pending. */
export function applyQueuedStatuses(orders: Order[], queued: readonly QueuedStatus[]): Order[] {
  const byOrder = new Map(queued.map((entry) => [entry.dbId, entry.status]));
  return orders.map((order) => {
    const status = order.dbId ? byOrder.get(order.dbId) : undefined;
    return status ? { ...order, status: status as OrderStatus, statusPendente: true } : order;
  });
}

/** Each table's bill: the open orders on it and what was already received for them. */
export function withTableTotals(
  tables: DiningTable[],
  orders: readonly Order[],
  payments: readonly Row[],
): DiningTable[] {
  const received = new Map<string, number>();
  for (const payment of payments) {
    const orderId = String(payment.order_id ?? '');
    received.set(orderId, (received.get(orderId) ?? 0) + toNumber(payment.valor));
  }
  return tables.map((table) => {
    const open = orders.filter((order) => order.table === table.number && isOpenOnTable(order));
    return {
      ...table,
      total: open.reduce((sum, order) => sum + order.total, 0),
      recebido: open.reduce((sum, order) => sum + (received.get(order.dbId ?? '') ?? 0), 0),
    };
  });
}

/** Orders and spending per customer, matched on the exact customer text of the loaded orders. */
export function withCustomerCounts(customers: Customer[], orders: readonly Order[]): Customer[] {
  const tally = new Map<string, { orders: number; total: number }>();
  for (const order of orders) {
    const entry = tally.get(order.customer) ?? { orders: 0, total: 0 };
    entry.orders += 1;
    entry.total += order.total;
    tally.set(order.customer, entry);
  }
  return customers.map((customer) => ({
    ...customer,
    ...(tally.get(customer.name) ?? { orders: 0, total: 0 }),
  }));
}

export function withProductCosts(products: Product[], costs: readonly Row[]): Product[] {
  const byProduct = new Map(costs.map((row) => [String(row.product_id), row]));
  return products.map((product) => {
    const cost = byProduct.get(product.id);
    if (!cost) return product;
    return {
      ...product,
      custoCalculado:
        cost.custo_calculado === null || cost.custo_calculado === undefined
          ? null
          : toNumber(cost.custo_calculado),
      ingredientes: toNumber(cost.ingredientes),
      ingredientesSemCusto: toNumber(cost.ingredientes_sem_custo),
    };
  });
}

/** Writes still waiting on this device are shown over the loaded rows, marked pending. */
export function withPendingWrites(
  products: Product[],
  customers: Customer[],
  writes: readonly QueuedWrite[],
): { products: Product[]; customers: Customer[] } {
  const overlay = <T extends { id: string; pendente?: boolean }>(
    records: T[],
    entities: QueuedWrite['entidade'][],
  ): T[] => {
    const result = [...records];
    for (const write of writes) {
      if (!entities.includes(write.entidade)) continue;
      const index = result.findIndex((record) => record.id === write.alvo);
      const base = index >= 0 ? result[index] : undefined;
      if (!base && write.operacao !== 'criar') continue;
      const merged = { ...(base ?? {}), ...write.dados, id: write.alvo, pendente: true } as T;
      if (index >= 0) result[index] = merged;
      else result.push(merged);
    }
    return result;
  };
  return {
    products: overlay(products, ['produto', 'disponibilidade']),
    customers: overlay(customers, ['cliente']),
  };
}

export const DEFAULT_SERVICE_FEE = 10;

export function unitSettingsFromTeam(team: Row | null | undefined): UnitSettings {
  const metadata = (team?.metadata ?? {}) as Row;
  const trimmed = (value: unknown) => (typeof value === 'string' ? value.trim() : '');
  const fee = metadata.serviceFee;
  return {
    tradeName: trimmed(metadata.tradeName) || trimmed(team?.name) || 'Minha unidade',
    phone: typeof metadata.phone === 'string' ? metadata.phone : '',
    document: typeof metadata.document === 'string' ? metadata.document : '',
    serviceFee:
      fee === undefined || fee === null || fee === '' ? DEFAULT_SERVICE_FEE : toNumber(fee),
    currency: storeCurrency(metadata.currency),
    operacao: operationSwitchesFrom(metadata.operacao),
  };
}

/** The stored switches; anything but a stored true or false reads as the default. */
export function operationSwitchesFrom(stored: unknown): OperationSwitches {
  const row = (typeof stored === 'object' && stored !== null ? stored : {}) as Row;
  const pick = (key: keyof OperationSwitches) =>
    typeof row[key] === 'boolean' ? row[key] : DEFAULT_OPERATION_SWITCHES[key];
  return {
    imprimirNaCozinha: pick('imprimirNaCozinha'),
    taxaAutomatica: pick('taxaAutomatica'),
    aceitarSemEstoque: pick('aceitarSemEstoque'),
  };
}

/** First and last name joined by one space, without empty parts; null when empty. */
export function displayName(
  profile: Row | null | undefined,
  metadata: Row | null | undefined,
): string | null {
  const pick = (field: string) => {
    const fromProfile = profile?.[field];
    if (typeof fromProfile === 'string' && fromProfile.trim() !== '') return fromProfile.trim();
    const fromSignUp = metadata?.[field];
    return typeof fromSignUp === 'string' ? fromSignUp.trim() : '';
  };
  const name = [pick('first_name'), pick('last_name')].filter(Boolean).join(' ').trim();
  return name === '' ? null : name;
}
