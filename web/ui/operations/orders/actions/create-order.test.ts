// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { readDiary } from '../../../core/diary/log';
import { orderQueueKey, readOrderQueue } from '../../../core/queue/order-queue';
import { json, type Route } from '../../../../tests/support/fake-backend';
import { orderShell, TEAM } from '../../../../tests/operations/order-shell';
import { saleMessage } from '../../pos/sale-message';
import type { OrderInput } from '../order-input';
import { t } from '../../../core/i18n';
import { createOrder } from './create-order';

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

function operations(routes: Record<string, Route>) {
  const { shell, state, backend } = orderShell(routes);
  const options = { now: () => TAKEN, clientId: () => '3f2a9c1e-0000-4000-8000-000000000001' };
  const ops = { createOrder: (order: OrderInput) => createOrder(shell, order, options) };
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
    // What this terminal set on the row, so the change feed knows the echo from other terminals' changes.
    expect(state.remembered).toEqual([
      {
        kind: 'order',
        id: 'row-1',
        fields: {
          status: 'new',
          payment_status: 'pending',
          payment_method: null,
          customer_name: 'Delivery',
          customer_phone: '11 98765-4321',
        },
      },
    ]);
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
    expect(state.queuedOrders.value).toHaveLength(1);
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
      await expect(ops.createOrder(input)).rejects.toThrow(t('erro.pedido.naoGuardado'));
    } finally {
      setItem.mockRestore();
    }
  });
});
