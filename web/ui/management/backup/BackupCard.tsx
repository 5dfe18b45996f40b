import { useRef, useState } from 'preact/hooks';
import type { JSX } from 'preact';
import { inReaderLanguage, t } from '../../core/i18n';
import { useShell } from '../../core/dashboard/shell-context';
import type { BackupCounts, BackupFile } from '../../core/backup/backup-file';
import { checkBackupText, sizeRefusal } from '../../core/backup/check-backup';
import { saveBackupFile } from '../../core/backup/export-backup';
import { restoreAvailable } from '../../core/backup/restore-backup';
import { readProgramVersion } from '../../core/program-version';
import { messageOr } from '../../core/queue/failure-text';
import './backup.css';

interface Outcome {
  ok: boolean;
  text: string;
}

function savedLine(path: string, backup: BackupFile): string {
  const saved = t('backup.salvoEm', {
    caminho: path,
    produtos: String(backup.resumo.produtos),
    clientes: String(backup.resumo.clientes),
    pedidos: String(backup.resumo.pedidos),
  });
  return backup.historicoCompleto ? saved : `${saved} ${t('backup.historicoIncompleto')}`;
}

function OutcomeLine({ outcome }: { outcome: Outcome | null }) {
  if (!outcome) return null;
  return outcome.ok ? (
    <p class="card-line" role="status">
      {outcome.text}
    </p>
  ) : (
    <p class="note note-aviso" role="alert">
      {inReaderLanguage(outcome.text)}
    </p>
  );
}

/** Reads, checks and restores a chosen file; every refusal is a sentence, nothing is written. */
async function restoreFromFile(
  file: File,
  restore: (backup: BackupFile) => Promise<BackupCounts>,
): Promise<Outcome> {
  const tooBig = sizeRefusal(file.size);
  if (tooBig) return { ok: false, text: tooBig };
  const check = await checkBackupText(await file.text());
  if (!check.ok) return { ok: false, text: check.motivo || t('backup.invalido') };
  const counts = await restore(check.backup);
  return {
    ok: true,
    text: t('backup.reposto', {
      produtos: String(counts.produtos),
      mesas: String(counts.mesas),
      insumos: String(counts.insumos),
      clientes: String(counts.clientes),
    }),
  };
}

/** "Backup da loja": the whole store to a file, and a file back into an empty store. */
export function BackupCard() {
  const shell = useShell();
  const { exportarBackup, restaurarBackup } = shell.operations.backup;
  const [exporting, setExporting] = useState(false);
  const [ordersRead, setOrdersRead] = useState<number | null>(null);
  const [exported, setExported] = useState<Outcome | null>(null);
  const [restoring, setRestoring] = useState(false);
  const [restored, setRestored] = useState<Outcome | null>(null);
  const chooser = useRef<HTMLInputElement>(null);
  const available = restoreAvailable(shell);

  const runExport = async () => {
    setExporting(true);
    setExported(null);
    try {
      const backup = await exportarBackup(await readProgramVersion(), setOrdersRead);
      const path = await saveBackupFile(backup);
      if (path) setExported({ ok: true, text: savedLine(path, backup) });
    } catch (failure) {
      setExported({ ok: false, text: messageOr(failure, t('backup.falhaExportar')) });
    } finally {
      setExporting(false);
      setOrdersRead(null);
    }
  };

  const onChosen = async (event: JSX.TargetedEvent<HTMLInputElement>) => {
    const input = event.currentTarget;
    const file = input.files?.[0];
    if (!file) return;
    setRestoring(true);
    setRestored(null);
    try {
      setRestored(await restoreFromFile(file, restaurarBackup));
    } catch (failure) {
      setRestored({ ok: false, text: messageOr(failure, t('backup.falhaRestaurar')) });
    } finally {
      // Cleared so that choosing the same file again runs again.
      input.value = '';
      setRestoring(false);
    }
  };

  return (
    <section class="card backup-card" aria-labelledby="backup-title">
      <header>
        <h3 id="backup-title">{t('backup.titulo')}</h3>
        <p>{t('backup.sub')}</p>
      </header>
      <p class="card-line">{t('backup.explicacao')}</p>
      <div class="card-actions">
        <button type="button" class="botao" disabled={exporting} onClick={() => void runExport()}>
          {exporting ? t('backup.exportando') : t('backup.exportar')}
        </button>
        {exporting && ordersRead !== null && (
          <p class="card-line" role="status">
            {t('backup.lendoPedidos', { n: String(ordersRead) })}
          </p>
        )}
      </div>
      <OutcomeLine outcome={exported} />
      <div class="backup-restore">
        <h4>
          {t('backup.restaurarDeArquivo')} <span class="backup-tag">{t('backup.soLojaVazia')}</span>
        </h4>
        <p class="card-line">
          {t('backup.restaurarExplicacao1')} <strong>{t('backup.soLojaVazia')}</strong>
          {t('backup.restaurarExplicacao2')}
        </p>
        <div class="card-actions">
          <button
            type="button"
            class="botao"
            disabled={!available || restoring}
            onClick={() => chooser.current?.click()}
          >
            {restoring ? t('backup.restaurando') : t('backup.escolherArquivo')}
          </button>
          <input
            ref={chooser}
            class="backup-chooser"
            type="file"
            accept="application/json,.json"
            aria-label={t('backup.escolherArquivo')}
            tabIndex={-1}
            onChange={(event) => void onChosen(event)}
          />
        </div>
        {!available && <p class="card-line">{t('backup.indisponivel')}</p>}
        <OutcomeLine outcome={restored} />
      </div>
    </section>
  );
}
