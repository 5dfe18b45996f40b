import { signal } from '@preact/signals';
import { render, type ComponentChild } from 'preact';
import { act } from 'preact/test-utils';
import { vi } from 'vitest';
import { ShellContext } from '../../ui/core/dashboard/shell-context';
import type { ShellData } from '../../ui/core/dashboard/shell-data';
import type { ConnectionState } from '../../ui/core/shell/connection';
import type { StoreState } from '../../ui/core/shell/store-state';
import { fakeShell } from '../support/fake-shell';

/**
 * Mounts an orders screen over a local store (no team, no server: an advance
 * changes the order in memory) and watches what it asks of the order
 * operations and the toasts. Press and find work inside the target.
 */
export async function screenOnShell(
  target: HTMLElement,
  screen: ComponentChild,
  store: StoreState,
  overrides: Partial<ShellData> = {},
) {
  const shell = fakeShell(
    {
      connection: signal<ConnectionState>('available'),
      teamId: signal(null),
      toast: vi.fn(),
      ...overrides,
    },
    store,
  );
  const advances = vi.spyOn(shell.operations.orders, 'advanceOrder');
  await act(async () =>
    render(<ShellContext.Provider value={shell}>{screen}</ShellContext.Provider>, target),
  );
  const order = (id: string) => target.querySelector<HTMLElement>(`[data-order="${id}"]`);
  const press = async (element: Element | null | undefined) => {
    if (!element) throw new Error('nothing to press');
    await act(async () => (element as HTMLElement).click());
  };
  return { shell, advances, order, press };
}
