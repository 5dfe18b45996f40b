// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createStoreState } from '../../core/shell/store-state';
import { loadedOrder } from '../../../tests/operations/order-fixture';
import { screenOnShell } from '../../../tests/operations/screen-on-shell';
import { productRecord } from '../../../tests/support/product-record';
import { renderTarget } from '../../../tests/support/render-target';
import { KitchenWall } from './KitchenWall';
import { UNDO_MS } from './use-wall-actions';
import { answerQuestions } from '../../../tests/support/answer-questions';

const target = renderTarget();
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const minutesAgo = (minutes: number) => new Date(Date.now() - minutes * 60_000).toISOString();

/** Two orders to prepare, a ready one at the pass, and the menu's prep times and stations. */
async function wall() {
  vi.useFakeTimers();
  const store = createStoreState();
  store.products.value = [
    productRecord('burger', { name: 'X-Burger', prepTime: 15, setor: 'Chapa' }),
    productRecord('juice', { name: 'Suco', prepTime: 5, setor: 'Bar' }),
  ];
  store.orders.value = [
    loadedOrder('#1', {
      createdAtISO: minutesAgo(20),
      lines: [
        { name: 'X-Burger', quantity: 1, productId: 'burger' },
        { name: 'Suco de laranja com gengibre e hortelã', quantity: 2, productId: 'juice' },
      ],
    }),
    loadedOrder('#2', {
      status: 'Preparando',
      createdAtISO: minutesAgo(2),
      lines: [{ name: 'Suco', quantity: 1, productId: 'juice' }],
    }),
    loadedOrder('#3', {
      status: 'Pronto',
      createdAtISO: minutesAgo(30),
      lines: [{ name: 'X-Burger', quantity: 1, productId: 'burger' }],
    }),
  ];
  const onLeave = vi.fn();
  const mounted = await screenOnShell(target(), <KitchenWall onLeave={onLeave} />, store);
  const listed = (list: string) =>
    [...target().querySelectorAll<HTMLElement>(`${list} .ticket`)].map(
      (ticket) => ticket.dataset.order,
    );
  return {
    ...mounted,
    store,
    ticket: mounted.order,
    tickets: () => listed('.kitchen-to-prepare'),
    atThePass: () => listed('.kitchen-pass'),
    onLeave,
  };
}

describe('kitchen wall', () => {
  it('shows what is still to prepare, every line whole, the age coloured by the prep time', async () => {
    const { tickets, atThePass, ticket } = await wall();
    expect(tickets()).toEqual(['#1', '#2']);
    // A ready order waits at the pass: its age no longer runs against the prep time.
    expect(atThePass()).toEqual(['#3']);
    expect(ticket('#3')?.className).toContain('ticket-sem-previsao');
    expect(ticket('#1')?.className).toContain('ticket-atrasado');
    expect(ticket('#2')?.className).toContain('ticket-em-dia');
    const lines = ticket('#1')?.querySelectorAll('.ticket-lines li') ?? [];
    expect([...lines].map((li) => li.textContent)).toEqual([
      '1× X-Burger',
      '2× Suco de laranja com gengibre e hortelã',
    ]);
    expect(ticket('#1')?.querySelector('.ticket-age')?.textContent).toContain('20 min');
    expect(ticket('#1')?.querySelector('.ticket-age')?.getAttribute('title')).toBe(
      'Aberto há 20 min; preparo previsto em 15 min',
    );
  });

  it.each([
    ['a counter order without a name', { customer: 'Balcão' }, '🍽️ Balcão'],
    [
      'a table order without a name',
      { channel: 'Mesa', table: 5, customer: 'Mesa 05' },
      '🍽️ Mesa · mesa 5',
    ],
    ['a named delivery', { channel: 'Delivery', customer: 'Ana Souza' }, '🛵 Delivery · Ana Souza'],
  ])("%s says where it goes once, in the reader's words", async (_, change, where) => {
    const { store, ticket } = await wall();
    await act(async () => {
      store.orders.value = [loadedOrder('#9', change)];
    });
    expect(ticket('#9')?.querySelector('.ticket-where')?.textContent).toBe(where);
  });

  it('a ready ticket moves to the pass at once, comes back with "Desfazer", and is sent after ten seconds', async () => {
    const { store, tickets, atThePass, ticket, press } = await wall();
    const status = (id: string) => store.orders.value.find((order) => order.id === id)?.status;

    await press(ticket('#2')?.querySelector('.ticket-advance'));
    expect(tickets()).toEqual(['#1']);
    expect(atThePass()).toEqual(['#3', '#2']);
    expect(document.querySelector('.kitchen-undo')?.textContent).toContain('Pedido #2: Pronto');
    expect(status('#2')).toBe('Preparando');
    await press(document.querySelector('.kitchen-undo button'));
    expect(tickets()).toEqual(['#1', '#2']);
    await act(async () => void vi.advanceTimersByTime(UNDO_MS));
    expect(status('#2')).toBe('Preparando');

    await press(ticket('#2')?.querySelector('.ticket-advance'));
    await act(async () => void vi.advanceTimersByTime(UNDO_MS - 1));
    expect(status('#2')).toBe('Preparando');
    await act(async () => void vi.advanceTimersByTime(1));
    expect(status('#2')).toBe('Pronto');
    expect(document.querySelector('.kitchen-undo')).toBeNull();
  });

  it('a second advance sends the first, and leaving the wall sends what is held', async () => {
    const { store, ticket, press } = await wall();
    const status = (id: string) => store.orders.value.find((order) => order.id === id)?.status;
    await press(ticket('#1')?.querySelector('.ticket-advance'));
    expect(ticket('#1')?.querySelector('.ticket-advance')?.textContent).toContain('Marcar pronto');
    await press(ticket('#2')?.querySelector('.ticket-advance'));
    expect(status('#1')).toBe('Preparando');
    await act(async () => render(null, target()));
    expect(status('#2')).toBe('Pronto');
  });

  it('on a station, shows its tickets whole, other stations lines dimmed and named', async () => {
    const { tickets, ticket } = await wall();
    const select = document.querySelector<HTMLSelectElement>('.station-select select');
    if (!select) throw new Error('no station select');
    await act(async () => {
      select.value = 'Chapa';
      select.dispatchEvent(new Event('change'));
    });
    expect(tickets()).toEqual(['#1']);
    const elsewhere = ticket('#1')?.querySelector('.ticket-line-elsewhere');
    expect(elsewhere?.textContent).toContain('Suco de laranja');
    expect(elsewhere?.textContent).toContain('· Bar');
    await act(async () => {
      select.value = '';
      select.dispatchEvent(new Event('change'));
    });
  });

  it('cancelling a ticket whose advance is held drops the advance: only the cancel is sent', async () => {
    const { store, ticket, press, advances } = await wall();
    answerQuestions(() => true);
    await press(ticket('#2')?.querySelector('.ticket-advance'));
    await press(ticket('#2')?.querySelector('[aria-label="Cancelar pedido #2"]'));
    await act(async () => void vi.advanceTimersByTime(UNDO_MS));
    expect(advances.mock.calls).toEqual([['#2', 'Cancelado', null]]);
    expect(store.orders.value.find((order) => order.id === '#2')?.status).toBe('Cancelado');
    expect(ticket('#2')).toBeNull();
    expect(document.querySelector('.kitchen-undo')).toBeNull();
  });

  it('a delivery held on its way out already shows the courier who takes it', async () => {
    const { store, ticket, press, advances } = await wall();
    await act(async () => {
      store.couriers.value = [{ id: 'ana', name: 'Ana', phone: null, active: true }];
      store.orders.value = [
        ...store.orders.value,
        loadedOrder('#4', { channel: 'Delivery', status: 'Pronto', createdAtISO: minutesAgo(1) }),
      ];
    });
    const select = ticket('#4')?.querySelector<HTMLSelectElement>('select[aria-label="Quem leva"]');
    if (!select) throw new Error('no courier select on the ready delivery');
    await act(async () => {
      select.value = 'ana';
      select.dispatchEvent(new Event('change'));
    });
    await press(ticket('#4')?.querySelector('.ticket-advance'));
    expect(ticket('#4')?.querySelector('.courier-note')?.textContent).toBe('com Ana');
    expect(advances).not.toHaveBeenCalled();
    await act(async () => void vi.advanceTimersByTime(UNDO_MS));
    expect(advances.mock.calls).toEqual([['#4', 'Saiu para entrega', 'ana']]);
  });
});
