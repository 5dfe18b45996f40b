export type EchoKind = 'pedido' | 'produto' | 'estoque';

export const ECHO_WINDOW_MS = 15_000;

/**
 * Remembers the rows this device wrote so the change feed does not reload the
 * store for the echo of its own writes.
 */
export class EchoMemory {
  private readonly written = new Map<string, number>();

  constructor(private readonly now: () => number = Date.now) {}

  remember(kind: EchoKind, id: string): void {
    this.written.set(`${kind}:${id}`, this.now());
  }

  /** True while the row's own write is recent; an older entry is forgotten. */
  isEcho(kind: EchoKind, id: string): boolean {
    const key = `${kind}:${id}`;
    const writtenAt = this.written.get(key);
    if (writtenAt === undefined) return false;
    if (this.now() - writtenAt <= ECHO_WINDOW_MS) return true;
    this.written.delete(key);
    return false;
  }
}
