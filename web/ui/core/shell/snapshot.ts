import { readJson, readText, removeKey, writeJson, writeText } from '../storage';
import type { Permissions } from '../store/roles';
import type { BackendData } from './build-store';
import {
  BACKEND_COLLECTIONS,
  COLLECTIONS,
  emptyValue,
  KEPT_COLLECTIONS,
  type KeptCollectionName,
} from './collections';

export const LAST_STORE_KEY = 'gastrovia-ultima-loja';

export const snapshotKey = (teamId: string) => `gastrovia-loja-${teamId}`;

/**
 * The last synchronised copy of a store, shown when the program starts
 * without network: who was signed in and the collections whose snapshot
 * policy keeps them. Its field names are stored on the device.
 */
export type StoreSnapshot = {
  teamId: string;
  gravadoEm: string;
  role: string;
  permissions: Permissions | null;
  userEmail: string | null;
  userName: string | null;
} & Pick<BackendData, KeptCollectionName>;

/** What the snapshot keeps of the collections, as each one's policy says. */
export function keptCollections(
  data: Pick<BackendData, KeptCollectionName>,
): Pick<BackendData, KeptCollectionName> {
  return Object.fromEntries(
    KEPT_COLLECTIONS.map((name) => {
      const policy = COLLECTIONS[name].snapshot;
      const value = data[name];
      const limited = typeof policy === 'object' && Array.isArray(value);
      return [name, limited ? value.slice(0, policy.newest) : value];
    }),
  ) as Pick<BackendData, KeptCollectionName>;
}

/** The backend collections as the snapshot left them; those it does not keep start empty. */
export function restoredCollections(snapshot: StoreSnapshot): BackendData {
  const restored = Object.fromEntries(
    BACKEND_COLLECTIONS.map((name) => [name, emptyValue(name)]),
  ) as BackendData;
  for (const name of KEPT_COLLECTIONS) {
    if (snapshot[name] !== undefined) (restored as Record<string, unknown>)[name] = snapshot[name];
  }
  return restored;
}

export function saveSnapshot(snapshot: StoreSnapshot): void {
  const { teamId, gravadoEm, role, permissions, userEmail, userName } = snapshot;
  const identity = { teamId, gravadoEm, role, permissions, userEmail, userName };
  writeJson(snapshotKey(teamId), { ...identity, ...keptCollections(snapshot) });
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
