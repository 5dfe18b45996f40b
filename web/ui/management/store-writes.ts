import type { ReadonlySignal } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import { t } from '../core/i18n';
import { failureText } from '../core/queue/failure-text';
import { queueWrite } from '../core/queue/write-queue';
import { isIntegrityError, isRejection } from '../core/queue/failure-class';
import type { QueuedWrite } from '../core/queue/stored-queues';
import type { ConnectionState } from '../core/shell/connection';

/** What the management actions need from the shell core. */
export interface StoreWriteContext {
  client: SupabaseClient;
  teamId: ReadonlySignal<string | null>;
  connection: ReadonlySignal<ConnectionState>;
  enterNoNetwork: () => void;
  refresh: () => Promise<void>;
  queuesChanged: () => void;
}

/** Throws the backend's error of a request that failed. */
export async function unwrap<T>(call: PromiseLike<{ data: T; error: unknown }>): Promise<T> {
  const { data, error } = await call;
  if (error) throw error;
  return data;
}

/**
 * Server-only changes (stock, sheets, loyalty, removals) need the backend:
 * with a store on screen and no connection they fail with a sentence that
 * says what still works offline.
 */
export function requireConnection(context: StoreWriteContext): void {
  if (context.teamId.value && context.connection.value !== 'connected') {
    throw new Error(t('erro.precisaConexao'));
  }
}

/** The store of a server-only change; without one nothing can be written. */
export function requireStore(context: StoreWriteContext): string {
  requireConnection(context);
  const teamId = context.teamId.value;
  if (!teamId) throw new Error(t('erro.semLoja'));
  return teamId;
}

/** A refusal that sending again would not change: it goes back to the form instead of the queue. */
export function isPermanentFailure(failure: unknown): boolean {
  const text = failureText(failure);
  return isRejection(text) || isIntegrityError(text);
}

/** The failure as a sentence for the dialog: the backend's composed text. */
export function asError(failure: unknown): Error {
  return failure instanceof Error ? failure : new Error(failureText(failure), { cause: failure });
}

/** Queues a write for the current store and shows it in the banner at once. */
export function queueStoreWrite(
  context: StoreWriteContext,
  entry: Omit<QueuedWrite, 'em' | 'tentativas'>,
): void {
  const teamId = context.teamId.value;
  if (!teamId) return;
  queueWrite(teamId, { ...entry, em: new Date().toISOString(), tentativas: 0 });
  context.queuesChanged();
}

/**
 * Sends a catalogue or customer write straight away when connected; a
 * failure for lack of network puts the shell in `sem-rede` and returns false
 * so the caller queues it. A permanent refusal is thrown back to the form.
 * Returns true when the write reached the backend.
 */
export async function tryWrite(
  context: StoreWriteContext,
  write: () => Promise<void>,
): Promise<boolean> {
  if (context.connection.value !== 'connected') return false;
  try {
    await write();
    return true;
  } catch (failure) {
    if (isPermanentFailure(failure)) throw asError(failure);
    context.enterNoNetwork();
    return false;
  }
}
