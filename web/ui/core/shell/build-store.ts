import type { StoreQueues } from '../queue/stored-queues';
import {
  BACKEND_COLLECTIONS,
  COLLECTIONS,
  type BackendCollectionName,
  type StoreData,
} from './collections';
import {
  applyQueuedStatuses,
  withCustomerCounts,
  withPendingWrites,
  withProductCosts,
  withTableTotals,
} from './derive';
import type { StoreRows } from './fetch-store';
import { deviceCollections } from './store-state';

/** The collections that come from the backend, as loaded or restored from the snapshot. */
export type BackendData = Pick<StoreData, BackendCollectionName>;

/** Each backend collection as its own reader makes it from the rows. */
function readCollections(rows: StoreRows): BackendData {
  return Object.fromEntries(
    BACKEND_COLLECTIONS.map((name) => [name, COLLECTIONS[name].read(rows)]),
  ) as BackendData;
}

/** A load turned into records: `loaded` is what the snapshot keeps, `data` what the screens show. */
export interface LoadedStore {
  loaded: BackendData;
  data: StoreData;
}

/**
 * Turns the store's rows into the in-memory records the screens use, with
 * what ties collections together (table bills, customers' orders, product
 * costs) and this device's queued status changes laid over the orders.
 */
export function buildStore(rows: StoreRows, queues: StoreQueues): LoadedStore {
  const read = readCollections(rows);
  const orders = applyQueuedStatuses(read.orders, queues.statuses);
  const loaded: BackendData = {
    ...read,
    orders,
    products: withProductCosts(read.products, rows.costs),
    customers: withCustomerCounts(read.customers, orders),
    tables: withTableTotals(read.tables, orders, rows.payments),
  };
  return { loaded, data: withDeviceQueues(loaded, queues) };
}

/** Loaded or restored collections with this device's queues and its unsent writes shown over them. */
export function withDeviceQueues(loaded: BackendData, queues: StoreQueues): StoreData {
  const overlaid = withPendingWrites(loaded.products, loaded.customers, queues.writes);
  return { ...loaded, ...overlaid, ...deviceCollections(queues) };
}
