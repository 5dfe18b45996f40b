// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ShellData } from '../../ui/core/dashboard/shell-data';
import { ShellContext } from '../../ui/core/dashboard/shell-context';
import type { ConnectionState } from '../../ui/core/shell/connection';
import type { Order } from '../../ui/core/shell/records';
import { createStoreState } from '../../ui/core/shell/store-state';
import type { BackendMetrics } from '../../ui/management/metrics/backend-metrics';
import type { Period } from '../../ui/management/metrics/periods';
import { OverviewScreen } from '../../ui/management/overview/OverviewScreen';
import { ReportsScreen } from '../../ui/management/reports/ReportsScreen';
import { HistoryScreen } from '../../ui/operations/history/HistoryScreen';
import { loadedOrder } from '../operations/order-fixture';
import { answerQuestions } from '../support/answer-questions';
import { fakeShell } from '../support/fake-shell';

const line = (name: string, quantity = 1) => ({ name, quantity, productId: null });
const now = Date.now();
const hoursAgo = (hours: number) => new Date(now - hours * 3_600_000).toISOString();

function storeWith(orders: Order[]) {
  const store = createStoreState();
  store.orders.value = orders;
  return store;
}

const sample = () => [
  loadedOrder('#5', {
    total: 30,
    status: 'Pronto',
    lines: [line('X-Burger', 2)],
    createdAt: '19:00',
    createdAtISO: hoursAgo(1),
  }),
  loadedOrder('#4', {
    total: 20,
    status: 'Cancelado',
    createdAt: '18:00',
    createdAtISO: hoursAgo(2),
  }),
  loadedOrder('#3', {
    total: 12,
    status: 'Entregue',
    paymentStatus: 'paid',
    paymentMethod: 'Pix',
    createdAtISO: hoursAgo(3),
    origem: 'ifood',
    channel: 'Delivery',
  }),
  loadedOrder('#2', { total: 8, status: 'Novo', createdAtISO: hoursAgo(4) }),
  loadedOrder('#1', {
    total: 100,
    status: 'Entregue',
    createdAtISO: new Date(now - 40 * 86_400_000).toISOString(),
  }),
];

async function mount(shell: ShellData, screen: preact.ComponentChild) {
  await act(async () =>
    render(<ShellContext.Provider value={shell}>{screen}</ShellContext.Provider>, document.body),
  );
}
const text = (selector: string) =>
  [...document.querySelectorAll(selector)].map((element) =>
    element.textContent?.replaceAll('\u00a0', ' '),
  );
const button = (name: string) =>
  [...document.querySelectorAll('button')].find(
    (candidate) =>
      candidate.textContent?.trim() === name || candidate.getAttribute('aria-label') === name,
  ) as HTMLButtonElement | undefined;
async function click(target: Element | undefined) {
  if (!target) throw new Error('nothing to click');
  await act(async () => (target as HTMLElement).click());
}

afterEach(() => render(null, document.body));

describe('the overview', () => {
  it('shows the figures of every held order and the first open orders', async () => {
    await mount(fakeShell({}, storeWith(sample())), <OverviewScreen onOpenTab={() => undefined} />);
    expect(text('.metric-value').slice(0, 2)).toEqual(['R$ 150,00', '4']);
    expect(text('.open-order strong')).toEqual([
      '#5 · Balcão',
      'R$ 30,00',
      '#2 · Balcão',
      'R$ 8,00',
    ]);
    expect(document.body.textContent).toContain('X-Burger');
  });

  it('cancels an open order only after the question is answered yes', async () => {
    const shell = fakeShell({}, storeWith(sample()));
    const moves: [string, string][] = [];
    shell.operations.orders.advanceOrder = async (id, to) => void moves.push([id, to]);
    const asked = answerQuestions(vi.fn().mockReturnValueOnce(false).mockReturnValueOnce(true));
    await mount(shell, <OverviewScreen onOpenTab={() => undefined} />);
    await click(button('Cancelar pedido #5'));
    expect(moves).toEqual([]);
    await click(button('Cancelar pedido #5'));
    await vi.waitFor(() => expect(moves).toEqual([['#5', 'Cancelado']]));
    expect(asked).toEqual([
      'Cancelar o pedido #5? A cozinha deixa de prepará-lo.',
      'Cancelar o pedido #5? A cozinha deixa de prepará-lo.',
    ]);
  });
});

describe('the reports', () => {
  it('lay the backend figures over the local ones and drop an answer for a period left behind', async () => {
    const answers: { period: Period; resolve: (figures: BackendMetrics | null) => void }[] = [];
    const shell = fakeShell({}, storeWith(sample()));
    shell.operations.numbers.metricasDoPeriodo = (period) =>
      new Promise((resolve) => answers.push({ period, resolve }));
    await mount(shell, <ReportsScreen />);
    expect(text('.metric-value')[0]).toBe('R$ 150,00');
    await click(button('7 dias'));
    expect(text('.metric-value')[0]).toBe('R$ 50,00');
    expect(answers).toHaveLength(2);
    // The answer for "Tudo" arrives after "7 dias" was chosen: it is not shown.
    await act(async () => answers[0]?.resolve({ faturamento: 999 }));
    expect(text('.metric-value')[0]).toBe('R$ 50,00');
    await act(async () => answers[1]?.resolve({ faturamento: 75, pedidos: 9 }));
    expect(text('.metric-value')[0]).toBe('R$ 75,00');
    expect(text('.metric-value')[2]).toBe('9');
  });

  it('without a store they keep the local figures and ask nothing', async () => {
    let asked = 0;
    const shell = fakeShell(
      { connection: signal<ConnectionState>('available'), teamId: signal(null) },
      storeWith(sample()),
    );
    shell.operations.numbers.metricasDoPeriodo = async () => {
      asked += 1;
      return null;
    };
    await mount(shell, <ReportsScreen />);
    expect(asked).toBe(0);
    expect(document.body.textContent).toContain('Pedidos cancelados');
  });
});

describe('the history', () => {
  it('filters, sums without the cancelled, and reprints through the orders feature', async () => {
    const shell = fakeShell({}, storeWith(sample()));
    const reprinted: string[] = [];
    shell.operations.orders.reprintOrder = async (order) => {
      reprinted.push(order.id);
      return 'ok';
    };
    await mount(shell, <HistoryScreen />);
    expect(document.querySelector('.history-summary')?.textContent?.replaceAll('\u00a0', ' ')).toBe(
      '5 pedidos · Total R$ 150,00 · 1 cancelado fora do total',
    );
    const search = document.querySelector('.history-search') as HTMLInputElement;
    await act(async () => {
      search.value = 'burger';
      search.dispatchEvent(new Event('input'));
    });
    expect(document.querySelectorAll('.history-row')).toHaveLength(1);
    await click(button('Reimprimir #5'));
    expect(reprinted).toEqual(['#5']);
    await click(button('Itens do pedido #5'));
    expect(text('.history-lines li')).toEqual(['2x X-Burger']);
  });
});
