import { logEvent } from '../diary/log';
import type { ShellCore } from '../dashboard/shell-data';
import { saveText } from '../save-text';
import { backupFileName, backupText, buildBackupFile, type BackupFile } from './backup-file';
import { readOrderHistory, type OrderHistory } from './read-orders';

export type ExportShell = Pick<
  ShellCore,
  | 'client'
  | 'connection'
  | 'teamId'
  | 'unitSettings'
  | 'products'
  | 'tables'
  | 'stockItems'
  | 'customers'
  | 'orders'
>;

/**
 * `exportarBackup`: the whole store as a backup file. Connected, the order
 * history is read from the store (`onProgress` hears the count after each
 * page); otherwise the orders on this device go in and the file says its
 * history is incomplete.
 */
export async function exportBackup(
  shell: ExportShell,
  programVersion: string | null,
  onProgress?: (ordersSoFar: number) => void,
): Promise<BackupFile> {
  const teamId = shell.teamId.value;
  const history: OrderHistory =
    teamId && shell.connection.value === 'connected'
      ? await readOrderHistory(shell.client, teamId, onProgress)
      : { orders: shell.orders.value, complete: false };
  const backup = await buildBackupFile({
    teamId,
    unitSettings: shell.unitSettings.value,
    products: shell.products.value,
    tables: shell.tables.value,
    stockItems: shell.stockItems.value,
    customers: shell.customers.value,
    orders: history.orders,
    completeHistory: history.complete,
    programVersion,
  });
  logEvent('BACKUP_EXPORTED', { ...backup.resumo, historicoCompleto: backup.historicoCompleto });
  return backup;
}

/** Saves the file through the host's save dialog or a download; the path, or null when cancelled. */
export function saveBackupFile(backup: BackupFile): Promise<string | null> {
  return saveText({
    suggestedName: backupFileName(),
    filterName: 'Backup JSON',
    extension: 'json',
    mimeType: 'application/json',
    text: backupText(backup),
  });
}
