import { t } from '../../core/i18n';
import type { Order, OrderLine, Product } from '../../core/shell/records';
import { isInProgress } from '../../core/shell/vocabulary';

/** Lines whose product has no station, or that carry no product at all. */
export const NO_STATION = '__sem__';
/** The fewest rows a page shows: a small screen still sees two orders at once. */
export const ROWS_PER_PAGE = 2;

export interface Viewport {
  width: number;
  height: number;
}

// Room the shell (side navigation, header, the panel's own header and pager)
// takes around the rows, and the size of a row with its buttons, in CSS px.
const AROUND_ROWS = { width: 300, height: 330 };
const ROW = { width: 560, height: 220 };

/**
 * How the panel lays its rows out on this screen: as many columns and as
 * many rows per page as fit, so a 1920×1080 kitchen screen shows a page of
 * six orders where a tablet shows two.
 */
export function panelLayout(viewport: Viewport): { columns: number; perPage: number } {
  const columns = Math.max(1, Math.floor((viewport.width - AROUND_ROWS.width) / ROW.width));
  const rows = Math.max(1, Math.floor((viewport.height - AROUND_ROWS.height) / ROW.height));
  return { columns, perPage: Math.max(ROWS_PER_PAGE, columns * rows) };
}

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
  const stations = productStations(products);
  return rows.filter((row) => row.lines.some((line) => lineStation(line, stations) === station));
}

/** Each product's trimmed station, for the products that have one. */
export function productStations(products: readonly Product[]): Map<string, string> {
  const stations = new Map<string, string>();
  for (const product of products) {
    const setor = product.setor?.trim();
    if (setor) stations.set(product.id, setor);
  }
  return stations;
}

/** A line's station: its product's, else "Sem setor". */
export function lineStation(line: OrderLine, stations: ReadonlyMap<string, string>): string {
  return (line.productId && stations.get(line.productId)) || NO_STATION;
}

export interface Page {
  index: number;
  count: number;
  rows: Order[];
  /** "1–2 de 5"; shown only with more than one page. */
  range: string;
}

/** The requested page, falling back to the last one when the rows shrank. */
export function pageOf(rows: readonly Order[], requested: number, size = ROWS_PER_PAGE): Page {
  const count = Math.max(1, Math.ceil(rows.length / size));
  const index = Math.min(Math.max(0, requested), count - 1);
  const start = index * size;
  const pageRows = rows.slice(start, start + size);
  return {
    index,
    count,
    rows: pageRows,
    range: t('kds.pagina', { de: start + 1, ate: start + pageRows.length, total: rows.length }),
  };
}
