// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Banners } from '../../ui/core/dashboard/Banners';
import { ShellContext } from '../../ui/core/dashboard/shell-context';
import type { ShellData } from '../../ui/core/dashboard/shell-data';
import { createStoreState } from '../../ui/core/shell/store-state';
import { queuedOrder } from '../operations/order-fixture';
import { fakeShell } from '../support/fake-shell';
import { answerQuestions } from '../support/answer-questions';

const stuck = queuedOrder({
  tentativas: 3,
  ultimoErro: 'duplicate key value violates unique constraint "x"',
});

function shellWithQueuedOrder(discarded: string[]): ShellData {
  const store = createStoreState();
  store.queuedOrders.value = [stuck, { ...stuck, clientId: 'cliente-2', ultimoErro: undefined }];
  const queue = {
    sending: signal(false),
    sendNow: async () => undefined,
    discardOrder: (clientId: string) => void discarded.push(clientId),
  };
  return fakeShell({ queue }, store);
}

afterEach(() => {
  render(null, document.body);
  vi.unstubAllGlobals();
});

describe('queue banner', () => {
  it('discards a stuck queued order only after the person confirms', async () => {
    const discarded: string[] = [];
    await act(async () =>
      render(
        <ShellContext.Provider value={shellWithQueuedOrder(discarded)}>
          <Banners />
        </ShellContext.Provider>,
        document.body,
      ),
    );
    const buttons = [...document.querySelectorAll('button')].filter(
      (button) => button.textContent === 'Descartar',
    );
    // Only the order that keeps failing is listed with its error and a way out.
    expect(buttons).toHaveLength(1);

    answerQuestions(() => false);
    await act(async () => buttons[0]?.click());
    expect(discarded).toEqual([]);

    answerQuestions(() => true);
    await act(async () => buttons[0]?.click());
    expect(discarded).toEqual(['cliente-1']);
  });
});
