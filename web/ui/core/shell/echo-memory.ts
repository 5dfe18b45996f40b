import type { Row } from './records';

export type EchoKind = 'order' | 'product' | 'stock';

/** The columns a write set on a row, under the backend's column names. */
export type WrittenFields = Row;

export const ECHO_WINDOW_MS = 15_000;

interface Written {
  at: number;
  fields: WrittenFields;
}

/** Numbers may come back as decimal text ("23.50"); null and absent are the same. */
function sameValue(stored: unknown, written: unknown): boolean {
  if (stored === written) return true;
  if (stored === null || stored === undefined) return written === null || written === undefined;
  const bothNumeric =
    (typeof stored === 'number' || typeof stored === 'string') &&
    (typeof written === 'number' || typeof written === 'string') &&
    String(stored).trim() !== '' &&
    String(written).trim() !== '';
  return bothNumeric && Number(stored) === Number(written);
}

/**
 * Remembers what this device wrote to each row for a short while, so the
 * change feed can tell the echo of its own write (the row still carries
 * exactly those values) from another device's change to the same row, which
 * must always be applied.
 */
export class EchoMemory {
  private readonly written = new Map<string, Written>();

  constructor(private readonly now: () => number = Date.now) {}

  remember(kind: EchoKind, id: string, fields: WrittenFields): void {
    this.written.set(`${kind}:${id}`, { at: this.now(), fields });
  }

  /** True when `row` is this device's recent write coming back; an older entry is forgotten. */
  isEcho(kind: EchoKind, id: string, row: Row): boolean {
    const key = `${kind}:${id}`;
    const written = this.written.get(key);
    if (written === undefined) return false;
    if (this.now() - written.at > ECHO_WINDOW_MS) {
      this.written.delete(key);
      return false;
    }
    return Object.entries(written.fields).every(([column, value]) => sameValue(row[column], value));
  }
}
