import { afterEach, describe, expect, it, vi } from 'vitest';
import { randomUuid } from '../../ui/core/random-uuid';
import { RepeatKey } from '../../ui/operations/repeat-key';

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe('keys on a page opened over plain http (no crypto.randomUUID)', () => {
  afterEach(() => vi.unstubAllGlobals());

  function withoutRandomUuid(): void {
    const { getRandomValues } = globalThis.crypto;
    vi.stubGlobal('crypto', { getRandomValues: getRandomValues.bind(globalThis.crypto) });
  }

  it('makes version 4 UUIDs from random bytes', () => {
    withoutRandomUuid();
    const made = new Set(Array.from({ length: 200 }, () => randomUuid()));
    expect(made.size).toBe(200);
    for (const id of made) expect(id).toMatch(UUID_V4);
  });

  it('keeps one repeat key per payment until it succeeds', () => {
    withoutRandomUuid();
    const key = new RepeatKey();
    const payment = { comanda: 7, valor: 12.5 };
    const first = key.for(payment);
    expect(first).toMatch(UUID_V4);
    expect(key.for({ ...payment })).toBe(first);
    expect(key.for({ comanda: 7, valor: 13 })).not.toBe(first);
    const beforeSuccess = key.for(payment);
    key.succeeded();
    expect(key.for(payment)).not.toBe(beforeSuccess);
  });
});
