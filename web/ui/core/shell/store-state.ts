import { batch, signal } from '@preact/signals';
import type { StoreQueues } from '../queues/read';
import type { StoreData } from './build-store';
import type { Row } from './records';
import { unitSettingsFromTeam } from './derive';

/** The store collections the screens read, each a signal so views follow changes. */
export function createStoreState() {
  return {
    products: signal<StoreData['products']>([]),
    orders: signal<StoreData['orders']>([]),
    tables: signal<StoreData['tables']>([]),
    stockItems: signal<StoreData['stockItems']>([]),
    customers: signal<StoreData['customers']>([]),
    unitSettings: signal<StoreData['unitSettings']>(unitSettingsFromTeam(null)),
    ingredientes: signal<Row[]>([]),
    entregadores: signal<Row[]>([]),
    areasDeEntrega: signal<Row[]>([]),
    fidelidade: signal<Row | null>(null),
    pontos: signal<Row[]>([]),
    fila: signal<StoreQueues['fila']>([]),
    mudancas: signal<StoreQueues['mudancas']>([]),
    escritas: signal<StoreQueues['escritas']>([]),
  };
}

export type StoreState = ReturnType<typeof createStoreState>;

/**
 * Local data shown without a signed-in store. The built-in sample store
 * belongs to the demo mode; until it is wired in, local data starts empty.
 */
export function emptyStoreData(): StoreData {
  return {
    products: [],
    orders: [],
    tables: [],
    stockItems: [],
    customers: [],
    unitSettings: unitSettingsFromTeam(null),
    ingredientes: [],
    entregadores: [],
    areasDeEntrega: [],
    fidelidade: null,
    pontos: [],
  };
}

/** Replaces all collections at once, so no screen sees half a store. */
export function replaceStore(state: StoreState, data: StoreData, queues: StoreQueues): void {
  batch(() => {
    state.products.value = data.products;
    state.orders.value = data.orders;
    state.tables.value = data.tables;
    state.stockItems.value = data.stockItems;
    state.customers.value = data.customers;
    state.unitSettings.value = data.unitSettings;
    state.ingredientes.value = data.ingredientes;
    state.entregadores.value = data.entregadores;
    state.areasDeEntrega.value = data.areasDeEntrega;
    state.fidelidade.value = data.fidelidade;
    state.pontos.value = data.pontos;
    state.fila.value = queues.fila;
    state.mudancas.value = queues.mudancas;
    state.escritas.value = queues.escritas;
  });
}
