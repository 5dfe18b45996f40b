// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { QueuedOrder } from '../../core/queue/stored-queues';
import type { Order } from '../../core/shell/records';
import type { Courier } from '../../core/shell/service-records';
import { createStoreState } from '../../core/shell/store-state';
import { loadedOrder, queuedOrder } from '../../../tests/operations/order-fixture';
import { screenOnShell } from '../../../tests/operations/screen-on-shell';
import { renderTarget } from '../../../tests/support/render-target';
import { KitchenPanel } from './KitchenPanel';
import { KitchenWall } from './KitchenWall';
import { UNDO_MS } from './use-wall-actions';
import { answerQuestions } from '../../../tests/support/answer-questions';

// The in-progress panel and the kitchen wall offer the same controls for an
// order, under the same rules: who may cancel, the question before it, the
// courier of a delivery and a way out for an order stuck in the queue.

const target = renderTarget();
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const SCREENS = [
  ['in-progress panel', () => <KitchenPanel />],
  ['kitchen wall', () => <KitchenWall onLeave={() => undefined} />],
] as const;

const ANA: Courier = { id: 'ana', name: 'Ana', phone: null, active: true };
const BIA: Courier = { id: 'bia', name: 'Bia', phone: null, active: false };
const readyDelivery = (id: string) => loadedOrder(id, { channel: 'Delivery', status: 'Pronto' });
const stuck = queuedOrder({ clientId: 'c0ffee-1', criadoEm: '2026-03-14T17:00:00.000Z' });

interface Setup {
  orders: Order[];
  role?: string;
  couriers?: Courier[];
  queued?: QueuedOrder[];
}

describe.each(SCREENS)('on the %s', (_screen, screen) => {
  async function mount({ orders, role = 'owner', couriers = [], queued = [] }: Setup) {
    vi.useFakeTimers();
    const store = createStoreState();
    store.orders.value = orders;
    store.couriers.value = couriers;
    store.queuedOrders.value = queued;
    const discarded: string[] = [];
    const queue = {
      sending: signal(false),
      sendNow: async () => undefined,
      discardOrder: (clientId: string) => void discarded.push(clientId),
    };
    const mounted = await screenOnShell(target(), screen(), store, { role: signal(role), queue });
    const status = (id: string) => store.orders.value.find((order) => order.id === id)?.status;
    // The wall sends an advance once its "Desfazer" window closes.
    const letGo = () => act(async () => void vi.advanceTimersByTime(UNDO_MS));
    return { ...mounted, status, discarded, letGo };
  }

  it.each([
    ['owner', true],
    ['admin', true],
    ['cashier', false],
    ['kitchen', false],
    ['waiter', false],
    ['member', false],
  ])('a member with role %s is offered the cancel ×: %s', async (role, offered) => {
    const { order } = await mount({ orders: [loadedOrder('#1')], role });
    const cancel = order('#1')?.querySelector('[aria-label="Cancelar pedido #1"]');
    expect(cancel !== null && cancel !== undefined).toBe(offered);
    if (cancel) expect(cancel.className).toContain('botao');
  });

  it.each([
    ['yes', true, 'Cancelado'],
    ['no', false, 'Novo'],
  ])('cancels only after the question is answered; answered %s', async (_, answer, after) => {
    const { order, press, status, advances, shell } = await mount({ orders: [loadedOrder('#1')] });
    const asked: string[] = [];
    answerQuestions((question: string) => (asked.push(question), answer));
    await press(order('#1')?.querySelector('[aria-label="Cancelar pedido #1"]'));
    await act(async () => undefined);
    expect(asked).toEqual(['Cancelar o pedido #1? A cozinha deixa de prepará-lo.']);
    expect(status('#1')).toBe(after);
    expect(advances.mock.calls).toEqual(answer ? [['#1', 'Cancelado', null]] : []);
    expect(shell.toast).toHaveBeenCalledTimes(answer ? 1 : 0);
  });

  it('toasts a cancel that fails, and the order stays', async () => {
    const { order, press, status, advances, shell } = await mount({ orders: [loadedOrder('#1')] });
    advances.mockRejectedValueOnce(new Error('Sem permissão para cancelar.'));
    answerQuestions(() => true);
    await press(order('#1')?.querySelector('[aria-label="Cancelar pedido #1"]'));
    await act(async () => undefined);
    expect(shell.toast).toHaveBeenCalledWith('Sem permissão para cancelar.', 'falha');
    expect(status('#1')).toBe('Novo');
  });

  it.each([
    ['a ready delivery with an active courier', readyDelivery('#4'), [ANA, BIA], true],
    ['a ready delivery with no active courier', readyDelivery('#4'), [BIA], false],
    ['a delivery still preparing', loadedOrder('#4', { channel: 'Delivery' }), [ANA], false],
    ['a ready counter order', loadedOrder('#4', { status: 'Pronto' }), [ANA], false],
  ])('%s: the courier select is offered: %s', async (_, ready, couriers, offered) => {
    const { order } = await mount({ orders: [ready], couriers });
    const select = order('#4')?.querySelector('select[aria-label="Quem leva"]');
    const options = [...(select?.querySelectorAll('option') ?? [])];
    expect(options.map((option) => option.textContent)).toEqual(
      offered ? ['Sem entregador', 'Ana'] : [],
    );
  });

  it('sends a delivery out with the courier chosen, or with none', async () => {
    const orders = [readyDelivery('#4'), readyDelivery('#5')];
    const { order, press, advances, letGo } = await mount({ orders, couriers: [ANA] });
    const select = order('#4')?.querySelector<HTMLSelectElement>('select');
    if (!select) throw new Error('no courier select');
    await act(async () => {
      select.value = 'ana';
      select.dispatchEvent(new Event('change'));
    });
    for (const id of ['#4', '#5']) {
      await press(order(id)?.querySelector('.botao-primario'));
      await letGo();
    }
    expect(advances.mock.calls).toEqual([
      ['#4', 'Saiu para entrega', 'ana'],
      ['#5', 'Saiu para entrega', null],
    ]);
  });

  it('an order out for delivery says who took it', async () => {
    const out = loadedOrder('#6', { channel: 'Delivery', status: 'Saiu para entrega' });
    const { order } = await mount({ orders: [{ ...out, entregador: 'Ana' }] });
    expect(order('#6')?.querySelector('.courier-note')?.textContent).toBe('com Ana');
  });

  it.each([
    ['yes', true, ['c0ffee-1']],
    ['no', false, []],
  ])('discards a queued order only once asked; answered %s', async (_, answer, dropped) => {
    const { order, press, discarded } = await mount({ orders: [], queued: [stuck] });
    answerQuestions(() => answer);
    const discard = [...(order('fila-c0ff')?.querySelectorAll('button') ?? [])].find((button) =>
      button.textContent?.startsWith('Descartar'),
    );
    await press(discard);
    expect(discarded).toEqual(dropped);
  });
});
