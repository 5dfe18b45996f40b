// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { readStatusQueue } from '../../../core/queue/status-queue';
import type { ConnectionState } from '../../../core/shell/connection';
import type { OrderStatus } from '../../../core/shell/vocabulary';
import { json, type Route } from '../../../../tests/support/fake-backend';
import { orderShell, TEAM } from '../../../../tests/operations/order-shell';
import { loadedOrder } from '../../../../tests/operations/order-fixture';
import { advanceOrder } from './advance-order';

const TAKEN = new Date('2026-03-14T18:00:00.000Z');
const offline: Route = () => {
  throw new TypeError('Failed to fetch');
};

function operations(routes: Record<string, Route>, connection: ConnectionState = 'connected') {
  const { shell, state, backend } = orderShell(routes, connection);
  const ops = {
    advanceOrder: (id: string, status: OrderStatus, courierId: string | null) =>
      advanceOrder(shell, id, status, courierId, () => TAKEN),
  };
  return { ops, state, backend };
}

beforeEach(() => localStorage.clear());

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
    let query = new URLSearchParams();
    const { ops, state } = operations({
      '/rest/v1/restaurant_orders': (url, init) => {
        sent = JSON.parse(String(init.body));
        query = url.searchParams;
        return json([{ id: 'row-1' }]);
      },
    });
    state.orders.value = [{ ...loaded, channel: 'Delivery', status: 'Pronto' }];
    await ops.advanceOrder('#41', 'Saiu para entrega', 'courier-7');
    expect(sent).toEqual({ status: 'out_for_delivery', courier_id: 'courier-7' });
    // Written only over a status it may overwrite, never back or past the end.
    expect(query.get('status')).toBe('in.(new,preparing,ready)');
    expect(state.reloads).toBe(1);
    expect(state.orders.value[0]?.status).toBe('Saiu para entrega');
    // Its echo on the change feed will carry exactly what was written.
    expect(state.remembered).toEqual([
      {
        kind: 'order',
        id: 'row-1',
        fields: { status: 'out_for_delivery', courier_id: 'courier-7' },
      },
    ]);
  });

  it('an order another terminal already moved on is reloaded, not moved back', async () => {
    const { ops, state } = operations({ '/rest/v1/restaurant_orders': () => json([]) });
    state.orders.value = [loaded];
    await expect(ops.advanceOrder('#41', 'Preparando', null)).rejects.toThrow(
      'Outro terminal já levou este pedido adiante',
    );
    expect(state.reloads).toBe(1);
    expect(state.orders.value[0]?.status).toBe('Novo');
    expect(readStatusQueue(TEAM)).toEqual([]);
    expect(state.remembered).toEqual([]);
  });
});
