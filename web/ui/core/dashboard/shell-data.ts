import type { ReadonlySignal } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import type { ConnectionState } from '../shell/connection';
import type { SignOutScope } from '../shell/session';
import type { ToastTone } from './ShellToast';
import type { EchoKind, WrittenFields } from '../shell/echo-memory';
import type { StoreState } from '../shell/store-state';
import type { TabKey } from '../store/tabs';
import type { JoinRequest } from '../store/join-requests';
import type { ScreenOperations } from './features';

/**
 * What the shell hands to every feature when it starts and to every screen:
 * the store's collections and the session as signals (reading `.value` in a
 * component re-renders it on change), the backend client the shell was
 * created with, and the shell's own operations.
 */
export interface ShellCore extends StoreState {
  /** The one backend client of the dashboard: features send every request through it. */
  client: SupabaseClient;
  connection: ReadonlySignal<ConnectionState>;
  userEmail: ReadonlySignal<string | null>;
  userName: ReadonlySignal<string | null>;
  role: ReadonlySignal<string | null>;
  visibleTabs: ReadonlySignal<TabKey[]>;
  teamId: ReadonlySignal<string | null>;
  needsTeam: ReadonlySignal<boolean>;
  error: ReadonlySignal<string | null>;
  isSyncing: ReadonlySignal<boolean>;
  joinRequests: ReadonlySignal<JoinRequest[]>;
  /** Runs the store load again (also the retry buttons). */
  refresh: () => Promise<void>;
  /** This device only unless 'global' is asked for ("Sair de todos os aparelhos"). */
  signOut: (scope?: SignOutScope) => Promise<void>;
  /** Puts the shell in `sem-rede` after a write failed for lack of network. */
  enterNoNetwork: () => void;
  /** One-line confirmation at the bottom right for 2.6 s; a failure ('falha') at the top for 8 s. */
  toast: (message: string, tone?: ToastTone) => void;
  /**
   * Remembers the columns this device just wrote to a row, so the change
   * feed ignores that write's echo but still applies anyone else's change.
   */
  rememberOwnWrite: (kind: EchoKind, id: string, fields: WrittenFields) => void;
  /** Shows this device's queues as stored now; call after changing a queue. */
  queuesChanged: () => void;
}

/** Sending and discarding what waits in this device's queues. */
export interface QueueOperations {
  /** True while queued orders are being sent. */
  sending: ReadonlySignal<boolean>;
  /** Sends the device's queues now (the banner's "Tentar enviar agora"). */
  sendNow: () => Promise<void>;
  /** Deletes one queued order from this device for good, after the person confirmed. */
  discardOrder: (clientId: string) => void;
}

/** The shell data of the dashboard: the core, the device queues and each feature's operations. */
export interface ShellData extends ShellCore {
  queue: QueueOperations;
  /** Each feature's operations under its name, as registered in `features.ts`. */
  operations: ScreenOperations;
}
