// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ShellData } from '../../ui/core/dashboard/shell-data';
import { ShellContext } from '../../ui/core/dashboard/shell-context';
import type { ConnectionState } from '../../ui/core/shell/connection';
import type { Product } from '../../ui/core/shell/records';
import { createStoreState } from '../../ui/core/shell/store-state';
import { OrdersScreen } from '../../ui/operations/OrdersScreen';
import { fakeShell } from '../support/fake-shell';
import { productRecord } from '../support/product-record';
import { posState } from '../../ui/operations/pos/pos-state';
import { shellPlace } from '../../ui/core/dashboard/shell-place';
import { answerQuestions } from '../support/answer-questions';

const product = (id: string, name: string, price: number, change: Partial<Product> = {}) =>
  productRecord(id, { name, price, prepTime: 10, ...change });

/** A shell without a store: orders live on the screen only, as in local use. */
function localShell() {
  const store = createStoreState();
  store.products.value = [
    product('p1', 'X-Burger', 12.5),
    product('p2', 'Suco', 3.9, { category: 'Bebidas' }),
    product('p3', 'Bolo', 7, { available: false }),
  ];
  const toasts: string[] = [];
  const shell = fakeShell(
    {
      connection: signal<ConnectionState>('available'),
      teamId: signal(null),
      toast: (message) => void toasts.push(message),
    },
    store,
  );
  return { shell, toasts };
}

const button = (name: string) =>
  [...document.querySelectorAll('button')].find(
    (candidate) =>
      candidate.textContent?.trim() === name || candidate.getAttribute('aria-label') === name,
  ) as HTMLButtonElement | undefined;

const productCard = (name: string) =>
  [...document.querySelectorAll('.pos-product')].find((element) =>
    element.textContent?.includes(name),
  );

async function mount(shell: ShellData) {
  await act(async () =>
    render(
      <ShellContext.Provider value={shell}>
        <OrdersScreen />
      </ShellContext.Provider>,
      document.body,
    ),
  );
}

async function click(target: Element | undefined) {
  if (!target) throw new Error('nothing to click');
  await act(async () => (target as HTMLElement).click());
}

beforeEach(() => {
  posState.cart.value = [];
  posState.channel.value = 'Mesa';
  posState.paymentMethod.value = '';
  posState.lastReceipt.value = null;
  shellPlace.value = { tab: 'orders', view: null };
  posState.search.value = '';
});
afterEach(() => render(null, document.body));

describe('orders screen', () => {
  it('builds an order, sends it and shows it in the in-progress panel', async () => {
    const { shell, toasts } = localShell();
    await mount(shell);
    // Without tables the point of sale opens on the counter.
    expect(posState.channel.value).toBe('Balcão');
    expect(button('Mesa')?.disabled).toBe(true);
    expect(button('Enviar para cozinha')?.disabled).toBe(true);

    expect((productCard('Bolo') as HTMLButtonElement).disabled).toBe(true);
    await click(productCard('X-Burger'));
    await click(productCard('X-Burger'));
    await click(productCard('Suco'));
    expect(document.querySelector('.pos-totals')?.textContent).toContain('28,90');

    await click(button('Enviar para cozinha'));
    expect(toasts).toEqual(['Pedido #1049 enviado para a cozinha.']);
    expect(posState.cart.value).toEqual([]);
    await click(document.querySelectorAll('.orders-views button')[1]);
    expect(document.body.textContent).toContain('1 em aberto, do mais antigo para o mais novo');
    expect(document.querySelector('.kds-row')?.textContent).toContain('2× X-Burger, 1× Suco');

    await click(button('Começar a preparar'));
    expect(document.querySelector('.kds-row .badge')?.textContent).toBe('Preparando');
    // Cancelling asks first: a "no" leaves the order in the kitchen.
    const answer = vi.fn().mockReturnValueOnce(false).mockReturnValueOnce(true);
    answerQuestions(answer);
    await click(button('Cancelar pedido #1049'));
    expect(document.querySelector('.kds-row .badge')?.textContent).toBe('Preparando');
    await click(button('Cancelar pedido #1049'));
    vi.unstubAllGlobals();
    expect(toasts.at(-1)).toBe('Pedido #1049 cancelado.');
    expect(document.body.textContent).toContain('Nada em preparo agora');
  });

  it('a cleared order comes back with "Desfazer", and each sale starts without a payment', async () => {
    const { shell } = localShell();
    await mount(shell);
    await click(productCard('Suco'));
    await click(button('Limpar pedido'));
    expect(posState.cart.value).toEqual([]);
    await click(button('Desfazer'));
    expect(posState.cart.value.map((line) => line.name)).toEqual(['Suco']);

    await act(async () => void (posState.paymentMethod.value = 'Pix'));
    await click(button('Enviar e registrar pagamento'));
    expect(posState.paymentMethod.value).toBe('');
  });

  it('a new order ends the way back to the cleared one', async () => {
    const { shell } = localShell();
    await mount(shell);
    const card = productCard('Suco');
    await click(card);
    await click(button('Limpar pedido'));
    await click(card);
    await click(button('Enviar para cozinha'));
    expect(posState.cart.value).toEqual([]);
    expect(button('Desfazer')).toBeUndefined();
  });

  it('an order the backend took stays sent when its kitchen copy fails', async () => {
    const { shell, toasts } = localShell();
    const failing = {
      ...shell,
      operations: {
        ...shell.operations,
        orders: {
          ...shell.operations.orders,
          printKitchenCopy: () => Promise.reject(new Error('porta COM3 ocupada')),
        },
      },
    };
    await mount(failing);
    await click(productCard('Suco'));
    await click(button('Enviar para cozinha'));
    // Put back in the form, a second tap would sell the same order twice.
    expect(posState.cart.value).toEqual([]);
    expect(toasts).toEqual([
      'Pedido #1049 enviado para a cozinha.',
      'Falha ao imprimir: porta COM3 ocupada',
    ]);
  });

  it('a search without results says so and offers to clear it', async () => {
    const { shell } = localShell();
    await mount(shell);
    await act(async () => void (posState.search.value = 'pizza'));
    expect(document.querySelectorAll('.pos-product')).toHaveLength(0);
    expect(document.querySelector('.pos-search-empty')?.textContent).toContain(
      'Nenhum produto encontrado para “pizza”.',
    );
    await click(button('Limpar a busca'));
    expect(posState.search.value).toBe('');
    expect(document.querySelectorAll('.pos-product').length).toBeGreaterThan(0);
  });

  it('"Imprimir última" before any order says there is nothing to reprint', async () => {
    const { shell, toasts } = localShell();
    await mount(shell);
    await click(button('Imprimir última'));
    expect(toasts).toEqual(['Nenhum pedido enviado nesta sessão para reimprimir.']);
  });
});
