import type { ReadonlySignal } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import { backendErrorText } from '../core/backend/error-text';
import { t } from '../core/i18n';
import type { ConnectionState } from '../core/shell/connection';

/** What the tables, drawer and delivery operations need from the shell. */
export interface FloorDependencies {
  client: SupabaseClient;
  teamId: ReadonlySignal<string | null>;
  connection: ReadonlySignal<ConnectionState>;
  /** Runs the store load again. */
  reload: () => Promise<void>;
}

/**
 * The store these server-only actions work on. With a store and any state
 * but `connected` they fail with the connection text: none of them is kept
 * on the device for later. Null without a store (local data).
 */
export function storeUnderConnectionRule(deps: FloorDependencies): string | null {
  const teamId = deps.teamId.value;
  if (teamId && deps.connection.value !== 'connected') throw new Error(t('erro.semConexao'));
  return teamId;
}

/** A store that is current and connected, else "Disponível apenas com a loja sincronizada.". */
export function syncedStore(deps: FloorDependencies): string {
  const teamId = deps.teamId.value;
  if (!teamId || deps.connection.value !== 'connected') throw new Error(t('erro.lojaSincronizada'));
  return teamId;
}

/** Calls a procedure; a refusal fails with the backend's composed text. */
export async function callProcedure<T>(
  client: SupabaseClient,
  name: string,
  args: Record<string, unknown>,
): Promise<T> {
  const { data, error } = await client.rpc(name, args);
  if (error) throw new Error(backendErrorText(error), { cause: error });
  return data as T;
}

/** Checks a table write's answer; a refusal fails with the backend's composed text. */
export function throwIfRefused(error: unknown): void {
  if (error) throw new Error(backendErrorText(error), { cause: error });
}
