import { backend } from '../../core/backend/client';
import type { ShellData } from '../../core/dashboard/shell-data';
import { StoreDataOperations } from './store-data';

const byShell = new WeakMap<ShellData, StoreDataOperations>();

/** The store data operations of a shell, made on first use. */
export function storeDataFor(shell: ShellData): StoreDataOperations {
  let operations = byShell.get(shell);
  if (!operations) {
    operations = new StoreDataOperations({
      client: backend,
      connection: shell.connection,
      teamId: shell.teamId,
      unitSettings: shell.unitSettings,
      enterSemRede: shell.enterSemRede,
      refresh: shell.refresh,
    });
    byShell.set(shell, operations);
  }
  return operations;
}
