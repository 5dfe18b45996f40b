import { csvAmount, csvText } from '../../core/csv';
import type { Metrics } from '../metrics/metrics';

export const CLOSING_CSV_BASE = 'gastrovia-fechamento';
const HEADER = ['Forma de pagamento', 'Pedidos', 'Valor'];

/** Labels of the closing's summary rows, in the member's language. */
export interface ClosingWords {
  aReceber: string;
  totalFaturado: string;
  canceladosForaDoTotal: string;
  periodo: string;
}

/** The cash closing of a period: one row per payment method, then the totals and the period. */
export function closingCsv(metrics: Metrics, periodLabel: string, words: ClosingWords): string {
  const rows = metrics.pagamentos.map((entry) => [
    entry.forma,
    entry.pedidos,
    csvAmount(entry.valor),
  ]);
  if (metrics.aReceber > 0) rows.push([words.aReceber, '', csvAmount(metrics.aReceber)]);
  rows.push([words.totalFaturado, metrics.pedidos, csvAmount(metrics.faturamento)]);
  if (metrics.cancelados > 0)
    rows.push([words.canceladosForaDoTotal, metrics.cancelados, csvAmount(metrics.valorCancelado)]);
  rows.push([words.periodo, '', periodLabel]);
  return csvText(HEADER, rows);
}
