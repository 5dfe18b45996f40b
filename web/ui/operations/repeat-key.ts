import { randomUuid } from '../core/random-uuid';

/**
 * The key that names one payment or drawer closing across retries. While a
 * send with the same arguments has had no successful answer, the same key
 * goes again, so the backend can tell a retry after a lost reply from a new
 * request. A success, or other arguments, starts a new key.
 */
export class RepeatKey {
  private current: { args: string; key: string } | null = null;

  constructor(private readonly make: () => string = randomUuid) {}

  for(args: unknown): string {
    const text = JSON.stringify(args);
    if (this.current?.args !== text) this.current = { args: text, key: this.make() };
    return this.current.key;
  }

  succeeded(): void {
    this.current = null;
  }
}
