import { computed, signal } from '@preact/signals';
import type { ShellData } from '../../ui/core/dashboard/shell-data';
import type { ConnectionState } from '../../ui/core/shell/connection';
import { createStoreState } from '../../ui/core/shell/store-state';

/**
 * The shell a screen under test reads: the store's state, a connected owner
 * and actions that do nothing. Tests override what they look at.
 */
export function fakeShell(
  overrides: Partial<ShellData> = {},
  store = createStoreState(),
): ShellData {
  return {
    ...store,
    connection: signal<ConnectionState>('connected'),
    userEmail: signal(null),
    userName: signal(null),
    role: signal('owner'),
    visibleTabs: computed(() => []),
    teamId: signal('t'),
    needsTeam: signal(false),
    error: signal(null),
    isSyncing: signal(false),
    enviandoFila: signal(false),
    joinRequests: signal([]),
    refresh: async () => undefined,
    signOut: async () => undefined,
    enterSemRede: () => undefined,
    toast: () => undefined,
    rememberOwnWrite: () => undefined,
    queues: () => ({ fila: store.fila.value, mudancas: [], escritas: [] }),
    ...overrides,
  };
}
