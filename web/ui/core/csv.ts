import type { HostBridge } from './host-bridge';
import { hostBridge } from './host-bridge';
import { saveText } from './save-text';

// Spreadsheet files as a Brazilian spreadsheet opens them without an import
// dialog: a byte order mark so accents survive, ";" because the comma is the
// decimal separator, and CR LF line ends.

export type CsvCell = string | number | null | undefined;

const NEEDS_QUOTES = /[";\r\n]/;

function csvCell(cell: CsvCell): string {
  const text = cell === null || cell === undefined ? '' : String(cell);
  return NEEDS_QUOTES.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

/** An amount with two decimals and a decimal comma (1234.5 → "1234,50"); empty when not a number. */
export function csvAmount(value: number): string {
  return Number.isFinite(value) ? value.toFixed(2).replace('.', ',') : '';
}

/** The whole file: byte order mark, header and rows, each row ended by CR LF. */
export function csvText(header: readonly CsvCell[], rows: readonly (readonly CsvCell[])[]): string {
  const lines = [header, ...rows].map((row) => `${row.map(csvCell).join(';')}\r\n`);
  return `\uFEFF${lines.join('')}`;
}

const two = (value: number) => String(value).padStart(2, '0');

/** "gastrovia-pedidos-20261214-1930.csv", in local date and time. */
export function csvFileName(base: string, now: Date): string {
  const date = `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}`;
  return `${base}-${date}-${two(now.getHours())}${two(now.getMinutes())}.csv`;
}

/**
 * Saves a CSV text through the host's save dialog, or as a download in a
 * browser. Answers the saved path (or the download's name), null when the
 * user cancelled the dialog.
 */
export function saveCsv(
  base: string,
  text: string,
  now: Date = new Date(),
  bridge: HostBridge | undefined = hostBridge(),
): Promise<string | null> {
  return saveText(
    {
      suggestedName: csvFileName(base, now),
      filterName: 'Planilha CSV',
      extension: 'csv',
      mimeType: 'text/csv',
      text,
    },
    bridge,
  );
}
