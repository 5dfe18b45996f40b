import type { Customer, Order, Product, StockItem } from '../../core/shell/records';
import { isLowStock } from '../../core/shell/notices';
import { calendarDayOf, dayAndMonth, dayNumber } from '../../core/time/zoned';

export const CHANNELS = ['Mesa', 'Balcão', 'Delivery'] as const;

export interface PaymentShare {
  forma: string;
  pedidos: number;
  valor: number;
}
export interface ChannelShare {
  canal: string;
  pedidos: number;
  valor: number;
  percentual: number;
}
export interface OriginShare {
  origem: string;
  pedidos: number;
  valor: number;
  percentual: number;
}

/** The figures of the overview, the reports and the management cards. */
export interface Metrics {
  faturamento: number;
  pedidos: number;
  ticketMedio: number;
  entregues: number;
  cancelados: number;
  valorCancelado: number;
  taxaDeCancelamento: number;
  pedidosCancelados: Order[];
  pagamentos: PaymentShare[];
  aReceber: number;
  recebido: number;
  porCanal: ChannelShare[];
  origens: OriginShare[];
  vendasPorHora: { hora: number; valor: number }[];
  receitaPorDia: { dia: string; valor: number }[];
  maisVendidos: { name: string; quantidade: number }[];
  preparoMedio: number;
  estoqueBaixo: number;
  itensEstoque: number;
  valorEstoque: number;
  clientes: number;
  taxaRetorno: number;
  ticketPorCliente: number;
}

export interface MetricsInput {
  orders: readonly Order[];
  products: readonly Product[];
  stockItems: readonly StockItem[];
  customers: readonly Customer[];
}

// Amounts are added in whole cents: a day of 0.10 + 0.20 sales must read
// 0.30, as the database's exact numbers do.
const cents = (amount: number) => Math.round((Number.isFinite(amount) ? amount : 0) * 100);
const reais = (amountInCents: number) => amountInCents / 100;

/** A share of a whole in percent, rounded to the nearest integer with halves up. */
function shareOf(partCents: number, wholeCents: number): number {
  if (wholeCents <= 0) return 0;
  return Math.floor((partCents * 200 + wholeCents) / (2 * wholeCents));
}

/** Code-unit order, as the database's "C" collation sorts. */
const byCodeUnits = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

interface Tally {
  pedidos: number;
  cents: number;
}

function tally<K>(map: Map<K, Tally>, key: K, amountInCents: number): void {
  const entry = map.get(key) ?? { pedidos: 0, cents: 0 };
  entry.pedidos += 1;
  entry.cents += amountInCents;
  map.set(key, entry);
}

const DAYS_SHOWN = 14;
const TOP_SELLERS = 3;

/**
 * The metrics of a list of orders, with the catalogue, stock and customer
 * figures beside them. Days are calendar days in `zone`, the zone the backend
 * is asked with, so both count the same day for an order at 23:30.
 */
export function computeMetrics(input: MetricsInput, zone: string): Metrics {
  const valid = input.orders.filter((order) => order.status !== 'Cancelado');
  const cancelled = input.orders.filter((order) => order.status === 'Cancelado');
  const revenue = valid.reduce((sum, order) => sum + cents(order.total), 0);

  const payments = new Map<string, Tally>();
  const channels = new Map<string, Tally>();
  const origins = new Map<string, Tally>();
  const hours = new Map<number, number>();
  const days = new Map<number, { dia: string; cents: number }>();
  const sold = new Map<string, number>();
  for (const order of valid) {
    const amount = cents(order.total);
    if (order.paymentStatus === 'paid' && order.paymentMethod)
      tally(payments, order.paymentMethod, amount);
    tally(channels, order.channel, amount);
    tally(origins, order.origem || 'casa', amount);
    const hour = Number.parseInt(order.createdAt.slice(0, 2), 10);
    if (Number.isInteger(hour)) hours.set(hour, (hours.get(hour) ?? 0) + amount);
    const instant = order.createdAtISO ? new Date(order.createdAtISO) : null;
    if (instant && !Number.isNaN(instant.getTime())) {
      const day = calendarDayOf(instant, zone);
      const key = dayNumber(day);
      const entry = days.get(key) ?? { dia: dayAndMonth(day), cents: 0 };
      entry.cents += amount;
      days.set(key, entry);
    }
    for (const line of order.lines) sold.set(line.name, (sold.get(line.name) ?? 0) + line.quantity);
  }

  const pagamentos = [...payments]
    .map(([forma, entry]) => ({ forma, pedidos: entry.pedidos, valor: reais(entry.cents) }))
    .sort((a, b) => b.valor - a.valor || byCodeUnits(a.forma, b.forma));
  const receivedCents = [...payments.values()].reduce((sum, entry) => sum + entry.cents, 0);
  const deliveredCount = input.orders.filter((order) => order.status === 'Entregue').length;
  const cancelledCents = cancelled.reduce((sum, order) => sum + cents(order.total), 0);

  const customersWithOrders = input.customers.filter((customer) => customer.orders > 0);
  const returning = input.customers.filter((customer) => customer.orders > 1).length;
  const customerCents = input.customers.reduce((sum, customer) => sum + cents(customer.total), 0);
  const prepTimes = input.products.reduce((sum, product) => sum + product.prepTime, 0);

  return {
    faturamento: reais(revenue),
    pedidos: valid.length,
    ticketMedio: valid.length > 0 ? reais(revenue) / valid.length : 0,
    entregues: deliveredCount,
    cancelados: cancelled.length,
    valorCancelado: reais(cancelledCents),
    taxaDeCancelamento:
      input.orders.length > 0 ? (cancelled.length / input.orders.length) * 100 : 0,
    pedidosCancelados: cancelled,
    pagamentos,
    aReceber: reais(revenue - receivedCents),
    recebido: reais(receivedCents),
    porCanal: CHANNELS.map((canal) => {
      const entry = channels.get(canal) ?? { pedidos: 0, cents: 0 };
      return {
        canal,
        pedidos: entry.pedidos,
        valor: reais(entry.cents),
        percentual: shareOf(entry.cents, revenue),
      };
    }),
    origens: [...origins]
      .map(([origem, entry]) => ({
        origem,
        pedidos: entry.pedidos,
        valor: reais(entry.cents),
        percentual: shareOf(entry.cents, revenue),
      }))
      .sort((a, b) => b.valor - a.valor || byCodeUnits(a.origem, b.origem)),
    vendasPorHora: [...hours]
      .sort(([a], [b]) => a - b)
      .map(([hora, amount]) => ({ hora, valor: reais(amount) })),
    receitaPorDia: [...days]
      .sort(([a], [b]) => a - b)
      .slice(-DAYS_SHOWN)
      .map(([, entry]) => ({ dia: entry.dia, valor: reais(entry.cents) })),
    // A stable sort keeps names met first ahead on equal quantities.
    maisVendidos: [...sold]
      .map(([name, quantidade]) => ({ name, quantidade }))
      .sort((a, b) => b.quantidade - a.quantidade)
      .slice(0, TOP_SELLERS),
    preparoMedio: input.products.length > 0 ? Math.round(prepTimes / input.products.length) : 0,
    estoqueBaixo: input.stockItems.filter(isLowStock).length,
    itensEstoque: input.stockItems.length,
    valorEstoque: reais(
      input.stockItems.reduce(
        (sum, item) => sum + Math.round(item.quantity * (item.costPrice || 0) * 100),
        0,
      ),
    ),
    clientes: input.customers.length,
    taxaRetorno:
      customersWithOrders.length > 0
        ? Math.round((returning / customersWithOrders.length) * 100)
        : 0,
    ticketPorCliente:
      customersWithOrders.length > 0 ? reais(customerCents) / customersWithOrders.length : 0,
  };
}
