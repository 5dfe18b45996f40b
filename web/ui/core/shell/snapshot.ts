import { readJson, readText, removeKey, writeJson, writeText } from '../storage';
import type { Permissions } from '../store/roles';
import type { Customer, DiningTable, Order, Product, StockItem, UnitSettings } from './records';

export const LAST_STORE_KEY = 'gastrovia-ultima-loja';
export const SNAPSHOT_ORDER_LIMIT = 200;

export const snapshotKey = (teamId: string) => `gastrovia-loja-${teamId}`;

/** The last synchronised copy of a store, shown when the program starts without network. */
export interface StoreSnapshot {
  teamId: string;
  gravadoEm: string;
  unitSettings: UnitSettings;
  products: Product[];
  tables: DiningTable[];
  stockItems: StockItem[];
  customers: Customer[];
  orders: Order[];
  role: string;
  permissions: Permissions | null;
  userEmail: string | null;
  userName: string | null;
}

export function saveSnapshot(snapshot: StoreSnapshot): void {
  writeJson(snapshotKey(snapshot.teamId), {
    ...snapshot,
    orders: snapshot.orders.slice(0, SNAPSHOT_ORDER_LIMIT),
  });
  writeText(LAST_STORE_KEY, snapshot.teamId);
}

export interface RememberedStore {
  teamId: string | null;
  snapshot: StoreSnapshot | null;
}

/** The remembered store and its snapshot, when that snapshot is whole and matches. */
export function readRememberedStore(): RememberedStore {
  const teamId = readText(LAST_STORE_KEY);
  if (!teamId) return { teamId: null, snapshot: null };
  const stored = readJson(snapshotKey(teamId));
  return { teamId, snapshot: isValidSnapshot(stored, teamId) ? stored : null };
}

export function isValidSnapshot(value: unknown, teamId: string): value is StoreSnapshot {
  if (typeof value !== 'object' || value === null) return false;
  const snapshot = value as Partial<StoreSnapshot>;
  return snapshot.teamId === teamId && Array.isArray(snapshot.products);
}

export function forgetSnapshot(teamId: string): void {
  removeKey(snapshotKey(teamId));
  if (readText(LAST_STORE_KEY) === teamId) removeKey(LAST_STORE_KEY);
}
