import { batch, signal, type Signal } from '@preact/signals';
import type { StoreQueues } from '../queue/stored-queues';
import {
  COLLECTION_NAMES,
  COLLECTIONS,
  DEVICE_COLLECTIONS,
  emptyValue,
  type CollectionName,
  type DeviceCollectionName,
  type StoreData,
} from './collections';

/** The store collections the screens read, each a signal so views follow changes. */
export type StoreState = { [K in CollectionName]: Signal<StoreData[K]> };

function eachCollection<Result>(
  make: <K extends CollectionName>(name: K) => Result,
): Record<CollectionName, Result> {
  return Object.fromEntries(COLLECTION_NAMES.map((name) => [name, make(name)])) as Record<
    CollectionName,
    Result
  >;
}

export function createStoreState(): StoreState {
  return eachCollection((name) => signal(emptyValue(name))) as StoreState;
}

/** A store with nothing in it (the sample store is in `ui/core/demo`). */
export function emptyStoreData(): StoreData {
  return eachCollection((name) => emptyValue(name)) as StoreData;
}

/** Replaces all collections at once, so no screen sees half a store. */
export function replaceStore(state: StoreState, data: StoreData): void {
  batch(() => {
    for (const name of COLLECTION_NAMES) (state[name] as Signal<unknown>).value = data[name];
  });
}

/** The device-queue collections read from `queues`. */
export function deviceCollections(queues: StoreQueues): Pick<StoreData, DeviceCollectionName> {
  return Object.fromEntries(
    DEVICE_COLLECTIONS.map((name) => [name, COLLECTIONS[name].read(queues)]),
  ) as Pick<StoreData, DeviceCollectionName>;
}

/** Shows this device's queues as they are stored now (banners, "Na fila" rows, pending marks). */
export function showQueues(state: StoreState, queues: StoreQueues): void {
  const values = deviceCollections(queues);
  batch(() => {
    for (const name of DEVICE_COLLECTIONS) (state[name] as Signal<unknown>).value = values[name];
  });
}
