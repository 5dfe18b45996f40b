import { defineFeature } from '../dashboard/shell-feature';
import type { BackupFile } from './backup-file';
import { exportBackup } from './export-backup';
import { restoreBackup } from './restore-backup';

/** The store backup: the whole store to a file, and a checked file back into an empty store. */
export const backupFeature = defineFeature('backup', (shell) => ({
  operations: {
    exportarBackup: (programVersion: string | null, onProgress?: (ordersSoFar: number) => void) =>
      exportBackup(shell, programVersion, onProgress),
    restaurarBackup: (backup: BackupFile) => restoreBackup(shell, backup),
  },
}));
