import { computed, signal } from '@preact/signals';
import { SHELL_FEATURES } from '../../ui/core/dashboard/features';
import type { ShellCore, ShellData } from '../../ui/core/dashboard/shell-data';
import { startFeatures } from '../../ui/core/dashboard/start-features';
import type { ConnectionState } from '../../ui/core/shell/connection';
import { createStoreState } from '../../ui/core/shell/store-state';
import { fakeBackend } from './fake-backend';

/**
 * The shell a screen under test reads: the store's state, a connected owner,
 * shell actions that do nothing and the real features started over a backend
 * that answers nothing. Tests override what they look at; overrides of the
 * core reach the features too.
 */
export function fakeShell(
  overrides: Partial<ShellData> = {},
  store = createStoreState(),
): ShellData {
  const core: ShellCore = {
    ...store,
    client: fakeBackend({}).client,
    connection: signal<ConnectionState>('connected'),
    userEmail: signal(null),
    userName: signal(null),
    role: signal('owner'),
    visibleTabs: computed(() => []),
    teamId: signal('t'),
    needsTeam: signal(false),
    error: signal(null),
    isSyncing: signal(false),
    joinRequests: signal([]),
    refresh: async () => undefined,
    signOut: async () => undefined,
    enterNoNetwork: () => undefined,
    toast: () => undefined,
    rememberOwnWrite: () => undefined,
    queuesChanged: () => undefined,
    ...overrides,
  };
  return {
    ...core,
    queue: overrides.queue ?? {
      sending: signal(false),
      sendNow: async () => undefined,
      discardOrder: () => undefined,
    },
    operations: overrides.operations ?? startFeatures(core, SHELL_FEATURES).operations,
  };
}
