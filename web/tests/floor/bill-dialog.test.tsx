// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { BillDialog } from '../../ui/operations/tables/BillDialog';
import type { Bill } from '../../ui/operations/tables/table-replies';

interface Payment {
  amount: number;
  method: string;
  key: string;
}

/** A tab on the "backend": what it owes, the payments it took, and a way to fail the next call. */
function fakeTab(devido: number) {
  const payments: Payment[] = [];
  const calls = { count: 0 };
  const seenKeys = new Map<string, Bill>();
  let failNext: Error | null = null;
  let answer: (() => void) | null = null;
  const bill = (): Bill => {
    const recebido = payments.reduce((sum, payment) => sum + payment.amount, 0);
    return { devido, recebido, restante: Math.round((devido - recebido) * 100) / 100, pedidos: 2 };
  };
  return {
    payments,
    calls,
    failNextWith: (error: Error) => (failNext = error),
    /** Holds the next payment until `release()`, like a slow network. */
    holdNext: () => new Promise<void>((resolve) => (answer = resolve)),
    operations: {
      openBill: async () => bill(),
      receivePayment: async (
        _ids: readonly string[],
        amount: number,
        method: string,
        key: string,
      ) => {
        calls.count += 1;
        if (failNext) {
          const error = failNext;
          failNext = null;
          throw error;
        }
        if (answer) {
          const release = answer;
          answer = null;
          release();
        }
        const earlier = seenKeys.get(key);
        if (earlier) return earlier;
        payments.push({ amount, method, key });
        seenKeys.set(key, bill());
        return bill();
      },
    },
  };
}

/** Lets the fake's answers land and the dialog re-render; polls until `ready` holds. */
async function waitFor(ready: () => unknown): Promise<void> {
  for (let tries = 0; tries < 100 && !ready(); tries++) await settle();
  expect(ready()).toBeTruthy();
}
const settle = () => act(async () => await new Promise((resolve) => setTimeout(resolve, 0)));
const field = (label: string) =>
  [...document.querySelectorAll('label')]
    .find((candidate) => candidate.textContent?.startsWith(label))
    ?.querySelector('input, select') as HTMLInputElement | HTMLSelectElement;
const button = (name: string) =>
  [...document.querySelectorAll('button')].find(
    (candidate) => candidate.textContent?.trim() === name,
  ) as HTMLButtonElement;
const type = async (
  element: HTMLInputElement | HTMLSelectElement,
  value: string,
  event = 'input',
) =>
  act(() => {
    element.value = value;
    element.dispatchEvent(new Event(event, { bubbles: true }));
  });
/** The dialog's text with money's non-breaking spaces read as spaces. */
const pageText = () => (document.body.textContent ?? '').replaceAll('\u00a0', ' ');
const people = () => document.querySelector('#bill-people') as HTMLInputElement;

describe('the bill dialog', () => {
  let host: HTMLElement;
  beforeEach(() => {
    host = document.createElement('div');
    document.body.append(host);
  });
  afterEach(() => {
    render(null, host);
    host.remove();
  });

  async function open(tab: ReturnType<typeof fakeTab>) {
    render(
      <BillDialog
        tableNumber={7}
        orderIds={['o1', 'o2']}
        lines={[
          { name: 'Moqueca', quantity: 1 },
          { name: 'Caipirinha', quantity: 2 },
        ]}
        operations={tab.operations}
        onClose={() => undefined}
      />,
      host,
    );
    await waitFor(() => field('Valor recebido'));
  }

  it('takes R$ 100,00 among three people in three payments with three methods', async () => {
    const tab = fakeTab(100);
    await open(tab);
    expect(pageText()).toContain('Conta da mesa 07');
    expect(pageText()).toContain('2 ×Caipirinha');
    expect((field('Valor recebido') as HTMLInputElement).value).toBe('100.00');
    await type(people(), '3', 'change');
    expect(pageText()).toContain('R$ 33,34 · R$ 33,33 · R$ 33,33');
    expect((field('Valor recebido') as HTMLInputElement).value).toBe('33.34');
    for (const [method, next] of [
      ['Dinheiro', '33.33'],
      ['Pix', '33.33'],
      ['Cartão de crédito', ''],
    ] as const) {
      await type(field('Forma'), method, 'change');
      await act(() => button('Receber').click());
      await settle();
      if (next) expect((field('Valor recebido') as HTMLInputElement).value).toBe(next);
    }
    expect(tab.payments.map((payment) => [payment.amount, payment.method])).toEqual([
      [33.34, 'Dinheiro'],
      [33.33, 'Pix'],
      [33.33, 'Cartão de crédito'],
    ]);
    expect(pageText()).toContain('Conta quitada.');
    expect(button('Receber')).toBeUndefined();
  });

  it.each(['0', 'abc', '', '-3'])(
    'refuses the amount %j on the screen and sends nothing',
    async (typed) => {
      const tab = fakeTab(50);
      await open(tab);
      await type(field('Valor recebido'), typed);
      await act(() => button('Receber').click());
      await settle();
      expect(pageText()).toContain('Informe um valor maior que zero.');
      expect(tab.payments).toEqual([]);
    },
  );

  it('a double click sends one payment while the first is on its way', async () => {
    const tab = fakeTab(50);
    await open(tab);
    const held = tab.holdNext();
    await act(() => {
      button('Receber').click();
      button('Receber').click();
    });
    await held;
    await settle();
    expect(tab.calls.count).toBe(1);
    expect(tab.payments).toHaveLength(1);
  });

  it('sends a retry after a lost reply with the same key, and a new payment with a new one', async () => {
    const tab = fakeTab(50);
    await open(tab);
    await type(field('Valor recebido'), '20');
    tab.failNextWith(new Error('TypeError: Failed to fetch'));
    await act(() => button('Receber').click());
    await settle();
    expect(pageText()).toContain('Failed to fetch');
    await act(() => button('Receber').click());
    await settle();
    await type(field('Valor recebido'), '20');
    await act(() => button('Receber').click());
    await settle();
    expect(tab.payments.map((payment) => payment.amount)).toEqual([20, 20]);
    const [first, second] = tab.payments;
    expect(first?.key).not.toBe(second?.key);
  });

  it("shows the backend's refusal in the dialog", async () => {
    const tab = fakeTab(50);
    await open(tab);
    tab.failNextWith(new Error('O valor passa do que falta pagar (R$ 50,00).'));
    await type(field('Valor recebido'), '80');
    await act(() => button('Receber').click());
    await settle();
    expect(document.querySelector('[role=alert]')?.textContent).toBe(
      'O valor passa do que falta pagar (R$ 50,00).',
    );
  });
});
