// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { readDiary } from '../../ui/core/diary/log';
import { orderQueueKey, readOrderQueue } from '../../ui/core/queue/order-queue';
import { readStatusQueue } from '../../ui/core/queue/status-queue';
import type { ConnectionState } from '../../ui/core/shell/connection';
import type { Order } from '../../ui/core/shell/records';
import { NOT_KEPT, OrderOperations } from '../../ui/operations/orders/order-operations';
import type { OrderInput } from '../../ui/operations/orders/order-input';
import { saleMessage } from '../../ui/operations/pos/sale-message';
import { fakeBackend, json, type Route } from '../support/fake-backend';
import { loadedOrder } from './order-fixture';

const TEAM = 'team-1';
const TAKEN = new Date('2026-03-14T18:00:00.000Z');
const input: OrderInput = {
  items: [{ id: 'p1', name: 'Pastel', price: 8, quantity: 2 }],
  orderType: 'Delivery',
  subtotal: 16,
  serviceFee: 0,
  total: 23.5,
  bairro: 'Centro',
  telefone: '11 98765-4321',
};
const created = {
  id: 'row-1',
  order_number: 41,
  total: 23.5,
  subtotal: 16,
  service_fee: 0,
  service_fee_rate: 0,
  delivery_fee: 7.5,
  tracking_code: 'ABCD2345EFGH',
  items: [{ name: 'Pastel', quantity: 2 }],
};
const offline: Route = () => {
  throw new TypeError('Failed to fetch');
};

function operations(routes: Record<string, Route>, connection: ConnectionState = 'connected') {
  const backend = fakeBackend(routes);
  const state = {
    connection: signal<ConnectionState>(connection),
    orders: signal<Order[]>([]),
    fila: signal(readOrderQueue(TEAM)),
    mudancas: signal(readStatusQueue(TEAM)),
    semRede: 0,
    reloads: 0,
  };
  const ops = new OrderOperations({
    client: backend.client,
    rememberOwnWrite: () => undefined,
    reload: async () => void state.reloads++,
    teamId: signal(TEAM),
    connection: state.connection,
    orders: state.orders,
    fila: state.fila,
    mudancas: state.mudancas,
    enterSemRede: () => void state.semRede++,
    now: () => TAKEN,
    clientId: () => '3f2a9c1e-0000-4000-8000-000000000001',
  });
  return { ops, state, backend };
}

beforeEach(() => localStorage.clear());

describe('createOrder', () => {
  it('sends the order with its client id and taking time and hands back the numbered record', async () => {
    let body: Record<string, unknown> = {};
    let queuedDuringSend: unknown[] = [];
    const { ops, state } = operations({
      '/rest/v1/rpc/create_restaurant_order': async (_url, init) => {
        body = JSON.parse(String(init.body)) as Record<string, unknown>;
        queuedDuringSend = readOrderQueue(TEAM);
        return json(created);
      },
    });
    const order = await ops.createOrder(input);
    expect(body).toMatchObject({
      p_team_id: TEAM,
      p_channel: 'delivery',
      p_items: [{ product_id: 'p1', quantity: 2 }],
      p_table_number: null,
      p_customer_name: 'Delivery',
      p_payment_status: 'pending',
      p_client_id: '3f2a9c1e-0000-4000-8000-000000000001',
      p_bairro: 'Centro',
      p_customer_phone: '11 98765-4321',
      p_criado_em: TAKEN.toISOString(),
    });
    // The order sat in the device queue while it travelled, and left it once the backend had it.
    expect(queuedDuringSend).toHaveLength(1);
    expect(localStorage.getItem(orderQueueKey(TEAM))).toBeNull();
    expect(order).toMatchObject({
      id: '#41',
      dbId: 'row-1',
      total: 23.5,
      trackingCode: 'ABCD2345EFGH',
      serverTotals: { subtotal: 16, serviceFee: 0, deliveryFee: 7.5 },
    });
    expect(state.reloads).toBe(1);
    expect(saleMessage(order, undefined)).toBe('Pedido #41 enviado para a cozinha.');
  });

  it("a rejection is the cashier's to fix: nothing is queued", async () => {
    const { ops, state } = operations({
      '/rest/v1/rpc/create_restaurant_order': () =>
        json({ message: 'Produto indisponível: Pastel', code: 'P0001' }, 400),
    });
    await expect(ops.createOrder(input)).rejects.toThrow('Produto indisponível: Pastel');
    expect(readOrderQueue(TEAM)).toEqual([]);
    expect(state.semRede).toBe(0);
    expect(readDiary().at(-1)).toMatchObject({
      nome: 'ORDER_REJECTED',
      dados: { origem: 'balcao' },
    });
  });

  it('without network the order is kept on this terminal and announced as such', async () => {
    const { ops, state } = operations({ '/rest/v1/rpc/create_restaurant_order': offline });
    const order = await ops.createOrder(input);
    expect(order).toMatchObject({ id: 'fila-3f2a', naFila: true, total: 23.5, status: 'Novo' });
    expect(readOrderQueue(TEAM)).toEqual([
      expect.objectContaining({
        clientId: '3f2a9c1e-0000-4000-8000-000000000001',
        criadoEm: TAKEN.toISOString(),
        tentativas: 0,
        bairro: 'Centro',
        telefone: '11 98765-4321',
      }),
    ]);
    expect(readOrderQueue(TEAM)[0]?.ultimoErro).toContain('Failed to fetch');
    expect(state.fila.value).toHaveLength(1);
    expect(state.semRede).toBe(1);
    expect(readDiary().map((entry) => entry.nome)).toEqual(['ORDER_CREATED', 'ORDER_QUEUED']);
    const toast = saleMessage(order, undefined);
    expect(toast).toContain('ficou guardado neste terminal');
    expect(toast).not.toContain('enviado para a cozinha');
  });

  it('without network and without room to keep it, the order is refused, not pretended', async () => {
    const setItem = vi.spyOn(localStorage, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    try {
      const { ops } = operations({ '/rest/v1/rpc/create_restaurant_order': offline });
      await expect(ops.createOrder(input)).rejects.toThrow(NOT_KEPT);
    } finally {
      setItem.mockRestore();
    }
  });
});

describe('advanceOrder', () => {
  const loaded = loadedOrder('#41', { dbId: 'row-1', createdAtISO: TAKEN.toISOString() });

  it('while sem-rede queues the change and shows it pending', async () => {
    const { ops, state, backend } = operations({}, 'sem-rede');
    state.orders.value = [loaded];
    await ops.advanceOrder('#41', 'Preparando', null);
    expect(backend.requests).toEqual([]);
    expect(readStatusQueue(TEAM)).toEqual([
      { dbId: 'row-1', status: 'Preparando', em: TAKEN.toISOString(), tentativas: 0 },
    ]);
    expect(state.orders.value[0]).toMatchObject({ status: 'Preparando', statusPendente: true });
  });

  it('a write that cannot reach the server is queued with its reason', async () => {
    const { ops, state } = operations({ '/rest/v1/restaurant_orders': offline });
    state.orders.value = [loaded];
    await ops.advanceOrder('#41', 'Pronto', null);
    expect(readStatusQueue(TEAM)[0]).toMatchObject({ dbId: 'row-1', status: 'Pronto' });
    expect(readStatusQueue(TEAM)[0]?.ultimoErro).toContain('Failed to fetch');
    expect(state.semRede).toBe(1);
    expect(state.orders.value[0]).toMatchObject({ status: 'Pronto', statusPendente: true });
  });

  it('a refusal is shown and changes nothing', async () => {
    const { ops, state } = operations({
      '/rest/v1/restaurant_orders': () =>
        json({ message: 'Acesso negado: só o dono ou um gerente pode cancelar pedidos.' }, 403),
    });
    state.orders.value = [loaded];
    await expect(ops.advanceOrder('#41', 'Cancelado', null)).rejects.toThrow('Acesso negado');
    expect(readStatusQueue(TEAM)).toEqual([]);
    expect(state.orders.value[0]?.status).toBe('Novo');
  });

  it('writes the status key and the courier, then reloads for the courier name', async () => {
    let sent: unknown;
    const { ops, state } = operations({
      '/rest/v1/restaurant_orders': (_url, init) => {
        sent = JSON.parse(String(init.body));
        return json([]);
      },
    });
    state.orders.value = [{ ...loaded, channel: 'Delivery', status: 'Pronto' }];
    await ops.advanceOrder('#41', 'Saiu para entrega', 'courier-7');
    expect(sent).toEqual({ status: 'out_for_delivery', courier_id: 'courier-7' });
    expect(state.reloads).toBe(1);
    expect(state.orders.value[0]?.status).toBe('Saiu para entrega');
  });
});
