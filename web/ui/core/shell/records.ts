import { CHANNEL_LABELS, TABLE_STATUS_LABELS, statusLabel, type OrderStatus } from './vocabulary';

export interface OrderLine {
  name: string;
  quantity: number;
  productId: string | null;
}

export interface Order {
  id: string;
  dbId?: string;
  customer: string;
  channel: string;
  origem?: string;
  customerPhone?: string;
  table?: number;
  createdAt: string;
  createdAtISO: string;
  total: number;
  status: OrderStatus;
  items: number;
  lines: OrderLine[];
  trackingCode?: string;
  entregador: string | null;
  paymentMethod?: string;
  paymentStatus: string;
  naFila?: boolean;
  pendente?: boolean;
  statusPendente?: boolean;
}

export interface DiningTable {
  id: string;
  number: number;
  status: string;
  guests: number;
  total: number;
  recebido: number;
  openedAt?: string;
}

export interface Product {
  id: string;
  name: string;
  category: string;
  price: number;
  prepTime: number;
  available: boolean;
  emoji: string;
  description: string;
  costPrice: number | null;
  sku: string | null;
  barcode: string | null;
  setor: string | null;
  custoCalculado: number | null;
  ingredientes: number;
  ingredientesSemCusto: number;
  pendente?: boolean;
}

export interface StockItem {
  id: string;
  name: string;
  category: string;
  unit: string;
  quantity: number;
  minimum: number;
  maximum: number;
  costPrice: number;
  updatedAt: string;
}

export interface Customer {
  id: string;
  name: string;
  phone: string;
  email?: string;
  notes?: string;
  orders: number;
  total: number;
  pendente?: boolean;
}

export interface UnitSettings {
  tradeName: string;
  phone: string;
  document: string;
  serviceFee: number;
  /** ISO 4217 code of the store's money, kept in `metadata.currency` (BRL when never set). */
  currency?: string;
  /** The store's operation switches, kept beside the store data in `metadata`. */
  operacao?: OperationSwitches;
}

/**
 * Stored per store; a switch never stored reads as its default. Selling
 * without stock starts allowed: sales were never refused for stock before.
 */
export interface OperationSwitches {
  imprimirNaCozinha: boolean;
  taxaAutomatica: boolean;
  aceitarSemEstoque: boolean;
}

export const DEFAULT_OPERATION_SWITCHES: OperationSwitches = {
  imprimirNaCozinha: true,
  taxaAutomatica: true,
  aceitarSemEstoque: true,
};

export type Row = Record<string, unknown>;

/** The backend may send numeric columns as numbers or decimal text. */
export function toNumber(value: unknown): number {
  const number = Number(value ?? 0);
  return Number.isFinite(number) ? number : 0;
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const optionalText = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;
const nullableNumber = (value: unknown): number | null =>
  value === null || value === undefined ? null : toNumber(value);

const clock = new Intl.DateTimeFormat('pt-BR', { hour: '2-digit', minute: '2-digit' });
const dayAndClock = new Intl.DateTimeFormat('pt-BR', {
  day: '2-digit',
  month: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
});

/** Hours and minutes, two digits each, in local time; empty for no time. */
export function clockTime(iso: unknown): string {
  if (typeof iso !== 'string' || iso === '') return '';
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? '' : clock.format(date);
}

function joined(row: Row, relation: string, column: string): unknown {
  const related = row[relation];
  const first = Array.isArray(related) ? related[0] : related;
  return typeof first === 'object' && first !== null ? (first as Row)[column] : undefined;
}

export const ORDER_SELECT =
  'id,order_number,channel,origem,customer_name,customer_phone,status,total,payment_method,' +
  'payment_status,tracking_code,created_at,restaurant_tables(table_number),' +
  'restaurant_couriers(nome),restaurant_order_items(quantity,product_name,product_id)';

export function orderFromRow(row: Row): Order {
  const channel =
    CHANNEL_LABELS[text(row.channel) as keyof typeof CHANNEL_LABELS] ?? CHANNEL_LABELS.counter;
  const tableNumber = joined(row, 'restaurant_tables', 'table_number');
  const table =
    tableNumber === undefined || tableNumber === null ? undefined : toNumber(tableNumber);
  const lines = (Array.isArray(row.restaurant_order_items) ? row.restaurant_order_items : []).map(
    (item: Row) => ({
      name: text(item.product_name),
      quantity: toNumber(item.quantity),
      productId: typeof item.product_id === 'string' ? item.product_id : null,
    }),
  );
  const origem = optionalText(row.origem);
  const fallbackCustomer =
    channel === 'Mesa' && table !== undefined ? `Mesa ${String(table).padStart(2, '0')}` : channel;
  const courier = joined(row, 'restaurant_couriers', 'nome');
  const order: Order = {
    id: `#${toNumber(row.order_number)}`,
    dbId: text(row.id),
    customer: text(row.customer_name) || fallbackCustomer,
    channel,
    createdAt: clockTime(row.created_at),
    createdAtISO: text(row.created_at) ? new Date(text(row.created_at)).toISOString() : '',
    total: toNumber(row.total),
    status: statusLabel(row.status) ?? 'Novo',
    items: lines.reduce((sum, line) => sum + line.quantity, 0),
    lines,
    entregador: typeof courier === 'string' ? courier : null,
    paymentStatus: text(row.payment_status) || 'pending',
  };
  if (origem && origem !== 'casa') order.origem = origem;
  if (typeof row.customer_phone === 'string') order.customerPhone = row.customer_phone;
  if (table !== undefined) order.table = table;
  if (optionalText(row.tracking_code)) order.trackingCode = text(row.tracking_code);
  if (optionalText(row.payment_method)) order.paymentMethod = text(row.payment_method);
  return order;
}

export function tableFromRow(row: Row): DiningTable {
  const openedAt = clockTime(row.opened_at) || clockTime(row.reserved_for);
  const table: DiningTable = {
    id: text(row.id),
    number: toNumber(row.table_number),
    status:
      TABLE_STATUS_LABELS[text(row.status) as keyof typeof TABLE_STATUS_LABELS] ??
      TABLE_STATUS_LABELS.free,
    guests: toNumber(row.guests),
    total: 0,
    recebido: 0,
  };
  if (openedAt) table.openedAt = openedAt;
  return table;
}

export function productFromRow(row: Row): Product {
  const category = joined(row, 'restaurant_categories', 'name');
  return {
    id: text(row.id),
    name: text(row.name),
    category: typeof category === 'string' && category !== '' ? category : 'Outros',
    price: toNumber(row.price),
    prepTime: toNumber(row.prep_time),
    available: row.is_available !== false,
    emoji: text(row.emoji),
    description: text(row.description),
    costPrice: nullableNumber(row.cost_price),
    sku: optionalText(row.sku) ?? null,
    barcode: optionalText(row.barcode) ?? null,
    setor: optionalText(row.setor) ?? null,
    custoCalculado: null,
    ingredientes: 0,
    ingredientesSemCusto: 0,
  };
}

export function stockItemFromRow(row: Row): StockItem {
  const updated = text(row.updated_at);
  return {
    id: text(row.id),
    name: text(row.name),
    category: text(row.category),
    unit: text(row.unit),
    quantity: toNumber(row.quantity),
    minimum: toNumber(row.minimum),
    maximum: toNumber(row.maximum),
    costPrice: toNumber(row.cost_price),
    updatedAt: updated ? dayAndClock.format(new Date(updated)) : '',
  };
}

export function customerFromRow(row: Row): Customer {
  const customer: Customer = {
    id: text(row.id),
    name: text(row.name),
    phone: text(row.phone),
    orders: 0,
    total: 0,
  };
  if (optionalText(row.email)) customer.email = text(row.email);
  if (optionalText(row.notes)) customer.notes = text(row.notes);
  return customer;
}
