import { t } from '../../core/i18n';
import type { Order, Product } from '../../core/shell/records';
import { isInProgress } from '../../core/shell/vocabulary';

/** Lines whose product has no station, or that carry no product at all. */
export const NO_STATION = '__sem__';
export const ROWS_PER_PAGE = 2;

/** The distinct stations of the menu, trimmed, in the language's text order. */
export function stationList(products: readonly Product[]): string[] {
  const stations = new Set(
    products.map((product) => product.setor?.trim() ?? '').filter((setor) => setor !== ''),
  );
  return [...stations].sort((a, b) => a.localeCompare(b, 'pt-BR'));
}

function sortKey(order: Order): string {
  return order.createdAtISO || order.createdAt;
}

/** Queued and loaded orders still in progress, the oldest first. */
export function panelRows(orders: readonly Order[], queued: readonly Order[]): Order[] {
  return [...queued, ...orders.filter((order) => isInProgress(order.status))].sort((a, b) =>
    sortKey(a).localeCompare(sortKey(b)),
  );
}

/** Keeps the rows with at least one line for the station; a row is shown whole. */
export function filterByStation(
  rows: readonly Order[],
  station: string | null,
  products: readonly Product[],
): Order[] {
  if (station === null || products.length === 0) return [...rows];
  const stationOf = new Map(
    products.filter((product) => product.setor?.trim()).map((p) => [p.id, p.setor?.trim()]),
  );
  return rows.filter((row) =>
    row.lines.some(
      (line) => ((line.productId && stationOf.get(line.productId)) || NO_STATION) === station,
    ),
  );
}

export interface Page {
  index: number;
  count: number;
  rows: Order[];
  /** "1–2 de 5"; shown only with more than one page. */
  range: string;
}

/** The requested page, falling back to the last one when the rows shrank. */
export function pageOf(rows: readonly Order[], requested: number): Page {
  const count = Math.max(1, Math.ceil(rows.length / ROWS_PER_PAGE));
  const index = Math.min(Math.max(0, requested), count - 1);
  const start = index * ROWS_PER_PAGE;
  const pageRows = rows.slice(start, start + ROWS_PER_PAGE);
  return {
    index,
    count,
    rows: pageRows,
    range: t('kds.pagina', { de: start + 1, ate: start + pageRows.length, total: rows.length }),
  };
}
