// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ShellContext } from '../../core/dashboard/shell-context';
import type { ConnectionState } from '../../core/shell/connection';
import { createStoreState } from '../../core/shell/store-state';
import { loadedOrder } from '../../../tests/operations/order-fixture';
import { fakeShell } from '../../../tests/support/fake-shell';
import { productRecord } from '../../../tests/support/product-record';
import { renderTarget } from '../../../tests/support/render-target';
import { KitchenWall, UNDO_MS } from './KitchenWall';

const target = renderTarget();
afterEach(() => vi.useRealTimers());

const minutesAgo = (minutes: number) => new Date(Date.now() - minutes * 60_000).toISOString();

/** A local store: advances change the orders in memory, as with no server. */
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
    loadedOrder('#3', { status: 'Pronto', createdAtISO: minutesAgo(30) }),
  ];
  const shell = fakeShell(
    { connection: signal<ConnectionState>('available'), teamId: signal(null) },
    store,
  );
  const onLeave = vi.fn();
  await act(async () =>
    render(
      <ShellContext.Provider value={shell}>
        <KitchenWall onLeave={onLeave} />
      </ShellContext.Provider>,
      target(),
    ),
  );
  const tickets = () =>
    [...target().querySelectorAll<HTMLElement>('.ticket')].map((ticket) => ticket.dataset.order);
  const ticket = (id: string) => target().querySelector<HTMLElement>(`[data-order="${id}"]`);
  const press = async (element: Element | null | undefined) => {
    if (!element) throw new Error('nothing to press');
    await act(async () => (element as HTMLElement).click());
  };
  return { store, tickets, ticket, press, onLeave };
}

describe('kitchen wall', () => {
  it('shows what is still to prepare, every line whole, the age coloured by the prep time', async () => {
    const { tickets, ticket } = await wall();
    expect(tickets()).toEqual(['#1', '#2']);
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

  it('a ready ticket leaves at once, comes back with "Desfazer", and is sent after ten seconds', async () => {
    const { store, tickets, ticket, press } = await wall();
    const status = (id: string) => store.orders.value.find((order) => order.id === id)?.status;

    await press(ticket('#2')?.querySelector('.ticket-advance'));
    expect(tickets()).toEqual(['#1']);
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
});
