import { readText, removeKey, writeJson } from '../storage';
import type { StoreData } from '../shell/collections';

/** Where the local data (the sample store as the visitor changed it) is kept on the device. */
export const DEMO_STATE_KEY = 'gastrovia-demo-state-v1';

/** The collections kept as local data; the field names are stored on the device. */
export const DEMO_COLLECTIONS = [
  'products',
  'orders',
  'tables',
  'stockItems',
  'customers',
  'unitSettings',
] as const;

export type DemoCollectionName = (typeof DEMO_COLLECTIONS)[number];
export type DemoData = Pick<StoreData, DemoCollectionName>;

type DemoListName = Exclude<DemoCollectionName, 'unitSettings'>;
const DEMO_LISTS = DEMO_COLLECTIONS.filter((name): name is DemoListName => name !== 'unitSettings');

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/**
 * The saved local data as stored, or undefined when there is none. Text that
 * is not JSON can never be read again, so it is removed.
 */
export function readSavedDemoState(): unknown {
  const text = readText(DEMO_STATE_KEY);
  if (text === null) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    removeKey(DEMO_STATE_KEY);
    return undefined;
  }
}

/**
 * Lays saved local data over `base`: a list replaces the base's only when
 * it holds records (an empty or broken list keeps the base's), and saved
 * store data changes only the fields it has.
 */
export function withSavedDemoState(base: DemoData, saved: unknown): DemoData {
  if (!isRecord(saved)) return base;
  const restored: DemoData = { ...base };
  for (const name of DEMO_LISTS) {
    const list = saved[name];
    // Entries that are not records cannot be shown; they are dropped rather than break a screen.
    const records = Array.isArray(list) ? list.filter(isRecord) : [];
    if (records.length > 0) (restored as Record<DemoListName, unknown>)[name] = records;
  }
  if (isRecord(saved.unitSettings)) {
    restored.unitSettings = { ...base.unitSettings, ...saved.unitSettings };
  }
  return restored;
}

export function saveDemoState(data: DemoData): void {
  writeJson(DEMO_STATE_KEY, Object.fromEntries(DEMO_COLLECTIONS.map((name) => [name, data[name]])));
}

export function forgetDemoState(): void {
  removeKey(DEMO_STATE_KEY);
}
