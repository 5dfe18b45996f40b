// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import {
  forgetSnapshot,
  isValidSnapshot,
  LAST_STORE_KEY,
  readRememberedStore,
  saveSnapshot,
  snapshotKey,
  type StoreSnapshot,
} from '../../ui/core/shell/snapshot';
import type { Order } from '../../ui/core/shell/records';

beforeEach(() => localStorage.clear());

function snapshot(teamId: string, orderCount = 0): StoreSnapshot {
  return {
    teamId,
    gravadoEm: '2026-12-12T15:00:00Z',
    unitSettings: { tradeName: 'Loja', phone: '', document: '', serviceFee: 10 },
    products: [],
    tables: [],
    stockItems: [],
    customers: [],
    orders: Array.from({ length: orderCount }, (_, index) => ({ id: `#${index}` }) as Order),
    role: 'owner',
    permissions: null,
    userEmail: 'a@b.c',
    userName: null,
  };
}

describe('store snapshot', () => {
  it('keeps the newest 200 orders and remembers the store', () => {
    saveSnapshot(snapshot('t1', 250));
    const remembered = readRememberedStore();
    expect(remembered.teamId).toBe('t1');
    expect(remembered.snapshot?.orders).toHaveLength(200);
    expect(remembered.snapshot?.orders[0]?.id).toBe('#0');
  });

  it.each([
    ['parses with matching id and products', { teamId: 't1', products: [] }, true],
    ['another store id', { teamId: 't2', products: [] }, false],
    ['products not an array', { teamId: 't1', products: {} }, false],
    ['no products', { teamId: 't1' }, false],
    ['not an object', 'texto', false],
    ['null', null, false],
  ])('%s → valid %s', (_case, value, expected) => {
    expect(isValidSnapshot(value, 't1')).toBe(expected);
  });

  it.each([
    ['corrupt JSON', '{broken'],
    [
      'a snapshot of another store under this key',
      JSON.stringify({ teamId: 'other', products: [] }),
    ],
  ])('treats %s as absent but still reports the remembered id', (_case, stored) => {
    localStorage.setItem(LAST_STORE_KEY, 't1');
    localStorage.setItem(snapshotKey('t1'), stored);
    expect(readRememberedStore()).toEqual({ teamId: 't1', snapshot: null });
  });

  it('reports nothing remembered on a device that never synchronised', () => {
    expect(readRememberedStore()).toEqual({ teamId: null, snapshot: null });
  });

  it('forgets the snapshot and the remembered id only when it names that store', () => {
    saveSnapshot(snapshot('t1'));
    saveSnapshot(snapshot('t2'));
    forgetSnapshot('t1');
    expect(localStorage.getItem(snapshotKey('t1'))).toBeNull();
    expect(localStorage.getItem(LAST_STORE_KEY)).toBe('t2');
    forgetSnapshot('t2');
    expect(localStorage.getItem(LAST_STORE_KEY)).toBeNull();
  });
});
