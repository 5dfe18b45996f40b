import { csvAmount, type CsvCell } from '../../core/csv';
import type { Order } from '../../core/shell/records';
import { originName, PAYMENT_STATUS_LABELS } from '../vocabulary/payments';

/** The history file's columns; a file format, the same in every language. */
export const HISTORY_CSV_HEADER = [
  'Pedido',
  'Data',
  'Canal',
  'Origem',
  'Cliente',
  'Situação',
  'Itens',
  'Pagamento',
  'Situação do pagamento',
  'Total',
];

export const HISTORY_CSV_BASE = 'gastrovia-pedidos';

const two = (value: number) => String(value).padStart(2, '0');

/** "14/12/2026 19:30" in local time, or the order's clock text when its instant cannot be read. */
function writtenInstant(order: Order): string {
  const instant = order.createdAtISO ? new Date(order.createdAtISO) : null;
  if (!instant || Number.isNaN(instant.getTime())) return order.createdAt;
  const date = `${two(instant.getDate())}/${two(instant.getMonth() + 1)}/${instant.getFullYear()}`;
  return `${date} ${two(instant.getHours())}:${two(instant.getMinutes())}`;
}

export function historyCsvRow(order: Order): CsvCell[] {
  return [
    order.id,
    writtenInstant(order),
    order.channel,
    originName(order.origem),
    order.customer,
    order.status,
    order.lines.map((line) => `${line.quantity}x ${line.name}`).join(', '),
    order.paymentMethod ?? '',
    order.paymentStatus === 'paid' || order.paymentStatus === 'refunded'
      ? (PAYMENT_STATUS_LABELS[order.paymentStatus] ?? '')
      : 'A receber',
    csvAmount(order.total),
  ];
}
