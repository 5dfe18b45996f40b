// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { EMPTY_QUEUES, type QueuedWrite } from '../../ui/core/queue/stored-queues';
import { buildStore, withDeviceQueues } from '../../ui/core/shell/build-store';
import {
  BACKEND_COLLECTIONS,
  COLLECTION_NAMES,
  COLLECTIONS,
  emptyValue,
} from '../../ui/core/shell/collections';
import { storeRows } from './store-rows';
import {
  keptCollections,
  readRememberedStore,
  restoredCollections,
  saveSnapshot,
} from '../../ui/core/shell/snapshot';
import { createStoreState, emptyStoreData, replaceStore } from '../../ui/core/shell/store-state';

const NO_ROWS = storeRows();

const ROWS = storeRows({
  products: [
    { id: 'p1', name: 'Pastel', price: '8.00', restaurant_categories: { name: 'Salgados' } },
  ],
  orders: [{ id: 'o1', order_number: 7, channel: 'counter', status: 'new', total: 8 }],
  couriers: [{ id: 'c1', nome: 'Rui', telefone: '', ativo: false }],
  deliveryAreas: [{ id: 'a1', bairro: 'Centro', taxa: '5.50', minutos: null, ativo: true }],
  loyalty: { team_id: 't1', ativo: true, pontos_por_real: '1', reais_por_ponto: '0.05' },
  pointBalances: [{ customer_id: 'k1', pontos: 12 }],
  ingredients: [{ id: 'i1', product_id: 'p1', stock_item_id: 's1', quantity: '0.25' }],
});

beforeEach(() => localStorage.clear());

describe('the collections table', () => {
  it.each(BACKEND_COLLECTIONS)('%s: a load without rows reads as its empty value', (name) => {
    expect(COLLECTIONS[name].read(NO_ROWS)).toEqual(emptyValue(name));
  });

  it('types every collection from its backend columns', () => {
    const { data } = buildStore(ROWS, EMPTY_QUEUES);
    expect(data.couriers).toEqual([{ id: 'c1', name: 'Rui', phone: null, active: false }]);
    expect(data.deliveryAreas).toEqual([
      { id: 'a1', name: 'Centro', fee: 5.5, minutes: 0, active: true },
    ]);
    expect(data.loyalty).toEqual({
      active: true,
      pointsPerReal: 1,
      realsPerPoint: 0.05,
      minimumToRedeem: 0,
    });
    expect(data.pointBalances).toEqual([{ customerId: 'k1', points: 12 }]);
    expect(data.ingredients).toEqual([
      { id: 'i1', productId: 'p1', stockItemId: 's1', quantity: 0.25 },
    ]);
  });

  it('replaces every collection of the state, and an empty store empties them all', () => {
    const state = createStoreState();
    replaceStore(state, buildStore(ROWS, EMPTY_QUEUES).data);
    expect(state.products.value).toHaveLength(1);
    expect(state.loyalty.value?.active).toBe(true);
    replaceStore(state, emptyStoreData());
    for (const name of COLLECTION_NAMES) expect(state[name].value).toEqual(emptyValue(name));
  });
});

describe('snapshot policies', () => {
  const identity = {
    teamId: 't1',
    gravadoEm: '2026-12-14T10:00:00Z',
    role: 'owner',
    permissions: null,
    userEmail: null,
    userName: null,
  };
  const write: QueuedWrite = {
    alvo: 'p1',
    entidade: 'produto',
    operacao: 'atualizar',
    dados: { name: 'Pastel de queijo' },
    em: '2026-12-14T10:01:00Z',
    tentativas: 0,
  };

  it('stores the kept collections only and brings back the rest empty', () => {
    const { loaded } = buildStore(ROWS, EMPTY_QUEUES);
    saveSnapshot({ ...identity, ...keptCollections(loaded) });
    const stored = JSON.parse(localStorage.getItem('gastrovia-loja-t1') ?? '{}') as object;
    expect(Object.keys(stored).sort()).toEqual(
      [
        ...Object.keys(identity),
        'products',
        'orders',
        'tables',
        'stockItems',
        'customers',
        'unitSettings',
      ].sort(),
    );
    const snapshot = readRememberedStore().snapshot;
    if (!snapshot) throw new Error('no snapshot');
    const restored = restoredCollections(snapshot);
    expect(restored.products).toEqual(loaded.products);
    expect([restored.couriers, restored.loyalty, restored.pointBalances]).toEqual([[], null, []]);
  });

  it('lays the device queues and unsent writes over a restored store', () => {
    const { loaded } = buildStore(ROWS, EMPTY_QUEUES);
    const queues = { ...EMPTY_QUEUES, writes: [write] };
    const shown = withDeviceQueues(loaded, queues);
    expect(shown.queuedWrites).toEqual([write]);
    expect(shown.products[0]).toMatchObject({ name: 'Pastel de queijo', pendente: true });
    expect(loaded.products[0]?.name).toBe('Pastel');
  });
});
