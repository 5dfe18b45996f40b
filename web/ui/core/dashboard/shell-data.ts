import type { ReadonlySignal, Signal } from '@preact/signals';
import type { StoreQueues } from '../queues/read';
import type { ConnectionState } from '../shell/connection';
import type { EchoKind } from '../shell/echo-memory';
import type { StoreState } from '../shell/store-state';
import type { TabKey } from '../store/tabs';
import type { JoinRequest } from '../store/join-requests';

/**
 * What every dashboard screen reads and calls: the shell's state as signals
 * (reading `.value` in a component re-renders it on change) and the shell's
 * own operations. Feature modules add their store operations beside these.
 */
export interface ShellData extends StoreState {
  connection: ReadonlySignal<ConnectionState>;
  userEmail: ReadonlySignal<string | null>;
  userName: ReadonlySignal<string | null>;
  role: ReadonlySignal<string | null>;
  visibleTabs: ReadonlySignal<TabKey[]>;
  teamId: ReadonlySignal<string | null>;
  needsTeam: ReadonlySignal<boolean>;
  error: ReadonlySignal<string | null>;
  isSyncing: ReadonlySignal<boolean>;
  enviandoFila: Signal<boolean>;
  joinRequests: ReadonlySignal<JoinRequest[]>;
  /** Runs the store load again (also the retry buttons). */
  refresh: () => Promise<void>;
  signOut: () => Promise<void>;
  /** Puts the shell in `sem-rede` after a write failed for lack of network. */
  enterSemRede: () => void;
  /** One-line confirmation at the bottom right for 2.6 s. */
  toast: (message: string) => void;
  /** Marks a row this device just wrote, so its change-feed echo is ignored. */
  rememberOwnWrite: (kind: EchoKind, id: string) => void;
  queues: () => StoreQueues;
  /** Sends the device's order queue now; present once the synchronisation module is wired in. */
  enviarFila?: () => Promise<void>;
  /** Deletes one queued order from this device for good; present with the synchronisation module. */
  descartarDaFila?: (clientId: string) => void;
}
