import type { SupabaseClient } from '@supabase/supabase-js';
import { backendErrorText } from '../core/backend/error-text';
import type { ShellCore } from '../core/dashboard/shell-data';
import { t } from '../core/i18n';

/** What the tables, drawer and delivery operations read of the shell. */
export type FloorShell = Pick<ShellCore, 'client' | 'teamId' | 'connection' | 'refresh'>;

/**
 * The store these server-only actions work on. With a store and any state
 * but `connected` they fail with the connection text: none of them is kept
 * on the device for later. Null without a store (local data).
 */
export function storeUnderConnectionRule(shell: Pick<FloorShell, 'teamId' | 'connection'>) {
  const teamId = shell.teamId.value;
  if (teamId && shell.connection.value !== 'connected') throw new Error(t('erro.semConexao'));
  return teamId;
}

/** A store that is current and connected, else "Disponível apenas com a loja sincronizada.". */
export function syncedStore(shell: Pick<FloorShell, 'teamId' | 'connection'>): string {
  const teamId = shell.teamId.value;
  if (!teamId || shell.connection.value !== 'connected') {
    throw new Error(t('erro.lojaSincronizada'));
  }
  return teamId;
}

/**
 * The connection rule for actions that exist only on the backend (bills,
 * moves, the drawer): without a store there is nothing to act on.
 */
export function connectedStore(shell: Pick<FloorShell, 'teamId' | 'connection'>): string {
  const teamId = storeUnderConnectionRule(shell);
  if (!teamId) throw new Error(t('erro.lojaSincronizada'));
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
