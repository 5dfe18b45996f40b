import type { QueuedOrder, QueuedStatus, QueuedWrite, StoreQueues } from '../queue/stored-queues';
import { unitSettingsFromTeam } from './derive';
import type { StoreRows } from './fetch-store';
import {
  customerFromRow,
  orderFromRow,
  productFromRow,
  stockItemFromRow,
  tableFromRow,
  type Customer,
  type DiningTable,
  type Order,
  type Product,
  type StockItem,
  type UnitSettings,
} from './records';
import {
  courierFromRow,
  deliveryAreaFromRow,
  ingredientFromRow,
  loyaltyFromRow,
  pointBalanceFromRow,
  type Courier,
  type DeliveryArea,
  type LoyaltySettings,
  type PointBalance,
  type ProductIngredient,
} from './service-records';

/**
 * Whether the offline snapshot keeps a collection: all of it, only its newest
 * entries (the collection is kept newest first), or not at all (the program
 * then starts offline with the empty value).
 */
export type SnapshotPolicy = 'kept' | { newest: number } | 'not-kept';

/** A collection read from the backend's rows of one load. */
export interface BackendCollection<Value> {
  from: 'backend';
  read: (rows: StoreRows) => Value;
  empty: () => Value;
  snapshot: SnapshotPolicy;
}

/**
 * A collection read from this device's queues. It is never in the snapshot:
 * the queues already live on the device and are read again on every load.
 */
export interface DeviceCollection<Value> {
  from: 'device';
  read: (queues: StoreQueues) => Value;
  empty: () => Value;
}

export const SNAPSHOT_ORDER_LIMIT = 200;

/**
 * Every collection of a store, declared once: its record type, how a load
 * reads it, its empty value and what the offline snapshot keeps. The shell's
 * signals, the empty store, replacing a store, the snapshot and the store
 * build all follow this table; a screen that needs another collection adds
 * one line here (and its request in `fetch-store.ts`).
 */
export const COLLECTIONS = {
  products: {
    from: 'backend',
    read: (rows): Product[] => rows.products.map(productFromRow),
    empty: () => [],
    snapshot: 'kept',
  },
  orders: {
    from: 'backend',
    read: (rows): Order[] => rows.orders.map(orderFromRow),
    empty: () => [],
    snapshot: { newest: SNAPSHOT_ORDER_LIMIT },
  },
  tables: {
    from: 'backend',
    read: (rows): DiningTable[] => rows.tables.map(tableFromRow),
    empty: () => [],
    snapshot: 'kept',
  },
  stockItems: {
    from: 'backend',
    read: (rows): StockItem[] => rows.stockItems.map(stockItemFromRow),
    empty: () => [],
    snapshot: 'kept',
  },
  customers: {
    from: 'backend',
    read: (rows): Customer[] => rows.customers.map(customerFromRow),
    empty: () => [],
    snapshot: 'kept',
  },
  unitSettings: {
    from: 'backend',
    read: (rows): UnitSettings => unitSettingsFromTeam(rows.team),
    empty: () => unitSettingsFromTeam(null),
    snapshot: 'kept',
  },
  ingredients: {
    from: 'backend',
    read: (rows): ProductIngredient[] => rows.ingredients.map(ingredientFromRow),
    empty: () => [],
    snapshot: 'not-kept',
  },
  couriers: {
    from: 'backend',
    read: (rows): Courier[] => rows.couriers.map(courierFromRow),
    empty: () => [],
    snapshot: 'not-kept',
  },
  deliveryAreas: {
    from: 'backend',
    read: (rows): DeliveryArea[] => rows.deliveryAreas.map(deliveryAreaFromRow),
    empty: () => [],
    snapshot: 'not-kept',
  },
  loyalty: {
    from: 'backend',
    read: (rows): LoyaltySettings | null => loyaltyFromRow(rows.loyalty),
    empty: () => null,
    snapshot: 'not-kept',
  },
  pointBalances: {
    from: 'backend',
    read: (rows): PointBalance[] => rows.pointBalances.map(pointBalanceFromRow),
    empty: () => [],
    snapshot: 'not-kept',
  },
  queuedOrders: { from: 'device', read: (queues): QueuedOrder[] => queues.orders, empty: () => [] },
  queuedStatuses: {
    from: 'device',
    read: (queues): QueuedStatus[] => queues.statuses,
    empty: () => [],
  },
  queuedWrites: {
    from: 'device',
    read: (queues): QueuedWrite[] => queues.writes,
    empty: () => [],
  },
} satisfies Record<string, BackendCollection<unknown> | DeviceCollection<unknown>>;

type Collections = typeof COLLECTIONS;
export type CollectionName = keyof Collections;
type ValueOf<C> = C extends { read: (source: never) => infer Value } ? Value : never;

/** The value of every collection: what the screens read. */
export type StoreData = { [K in CollectionName]: ValueOf<Collections[K]> };

export type BackendCollectionName = {
  [K in CollectionName]: Collections[K] extends { from: 'backend' } ? K : never;
}[CollectionName];
export type DeviceCollectionName = Exclude<CollectionName, BackendCollectionName>;

/** The collections the offline snapshot holds, by name. */
export type KeptCollectionName = {
  [K in BackendCollectionName]: Collections[K]['snapshot'] extends 'not-kept' ? never : K;
}[BackendCollectionName];

export const COLLECTION_NAMES = Object.keys(COLLECTIONS) as CollectionName[];

/** A collection's empty value, typed as the collection. */
export function emptyValue<K extends CollectionName>(name: K): StoreData[K] {
  return COLLECTIONS[name].empty() as StoreData[K];
}

export const BACKEND_COLLECTIONS = COLLECTION_NAMES.filter(
  (name): name is BackendCollectionName => COLLECTIONS[name].from === 'backend',
);

export const DEVICE_COLLECTIONS = COLLECTION_NAMES.filter(
  (name): name is DeviceCollectionName => COLLECTIONS[name].from === 'device',
);

export const KEPT_COLLECTIONS = BACKEND_COLLECTIONS.filter(
  (name): name is KeptCollectionName => COLLECTIONS[name].snapshot !== 'not-kept',
);
