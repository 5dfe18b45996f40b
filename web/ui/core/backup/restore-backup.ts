import { logEvent } from '../diary/log';
import type { ShellCore } from '../dashboard/shell-data';
import { t } from '../i18n';
import type { BackupCounts, BackupFile } from './backup-file';

export type RestoreShell = Pick<
  ShellCore,
  'client' | 'connection' | 'teamId' | 'products' | 'customers' | 'orders' | 'refresh'
>;

/** A restore is offered only into a connected store with nothing in it. */
export function restoreAvailable(shell: RestoreShell): boolean {
  return (
    shell.connection.value === 'connected' &&
    shell.teamId.value !== null &&
    shell.products.value.length === 0 &&
    shell.customers.value.length === 0 &&
    shell.orders.value.length === 0
  );
}

const count = (value: unknown) => (typeof value === 'number' ? value : 0);

/**
 * `restaurarBackup`: rebuilds the catalogue, tables, stock items, customers
 * and store data of a checked file. The backend writes it all in one
 * transaction, so a failure leaves the store empty and the restore can be
 * tried again. Orders stay in the file: they are not sent.
 */
export async function restoreBackup(
  shell: RestoreShell,
  backup: BackupFile,
): Promise<BackupCounts> {
  const teamId = shell.teamId.value;
  if (!teamId || shell.connection.value !== 'connected')
    throw new Error(t('backup.precisaConexao'));
  if (!restoreAvailable(shell)) throw new Error(t('backup.lojaComDados'));
  // The check does not vouch for `loja`: a file without it restores with new ids.
  const origin: unknown = (backup as { loja?: { id?: unknown } }).loja?.id;
  const { data, error } = await shell.client.rpc('restaurar_backup', {
    p_team_id: teamId,
    // Orders are not restored, so they are not sent (undefined leaves the JSON).
    p_conteudo: { ...backup.conteudo, pedidos: undefined },
    p_loja_do_arquivo: typeof origin === 'string' ? origin : null,
  });
  if (error) throw new Error(error.message || t('backup.falhaRestaurar'), { cause: error });
  const answer = (data ?? {}) as Record<string, unknown>;
  const counts: BackupCounts = {
    produtos: count(answer.produtos),
    mesas: count(answer.mesas),
    insumos: count(answer.insumos),
    clientes: count(answer.clientes),
  };
  await shell.refresh();
  logEvent('BACKUP_RESTORED', { ...counts });
  return counts;
}
