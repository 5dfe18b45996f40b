import { effect, type ReadonlySignal } from '@preact/signals';
import type { StoreData } from '../shell/collections';
import type { ConnectionState } from '../shell/connection';
import type { StoreState } from '../shell/store-state';
import { emptyStoreData } from '../shell/store-state';
import {
  DEMO_COLLECTIONS,
  type DemoData,
  readSavedDemoState,
  saveDemoState,
  withSavedDemoState,
} from './demo-state';
import { sampleStore } from './sample-store';

/** The sample store alone, as a whole store (the device queues empty). */
export function sampleStoreData(): StoreData {
  return { ...emptyStoreData(), ...sampleStore() };
}

/** The data shown without a signed-in store: the sample as this device's visitor left it. */
export function localStoreData(): StoreData {
  return { ...emptyStoreData(), ...withSavedDemoState(sampleStore(), readSavedDemoState()) };
}

export interface LocalDataSource {
  connection: ReadonlySignal<ConnectionState>;
  store: StoreState;
  /** True while the collections are this device's local data, never a signed-in store's. */
  showsLocalData: ReadonlySignal<boolean>;
}

/**
 * Saves the local data on every change while it is on screen without a
 * backend store (`offline` or `available`), so a reload finds the visitor's
 * orders again. Returns the stop function.
 */
export function keepLocalDataSaved(source: LocalDataSource): () => void {
  return effect(() => {
    const state = source.connection.value;
    if (!source.showsLocalData.value || (state !== 'offline' && state !== 'available')) return;
    // Read only while saving: a signed-in store's changes do not wake this effect.
    const data = Object.fromEntries(
      DEMO_COLLECTIONS.map((name) => [name, source.store[name].value]),
    ) as DemoData;
    saveDemoState(data);
  });
}
