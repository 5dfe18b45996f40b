import { t } from '../i18n';
import { BACKUP_FORMAT, BACKUP_VERSION, type BackupFile } from './backup-file';
import { algorithmOf, deviceDigest, fingerprintOf, type Digest } from './fingerprint';

export type BackupCheck = { ok: true; backup: BackupFile } | { ok: false; motivo: string };

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function parse(text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

/**
 * Checks a chosen file before anything is written: JSON, this program's
 * format, a version it understands, the content present, and the content
 * equal to its fingerprint. The first failing check names what is wrong.
 */
export async function checkBackupText(
  text: string,
  digest: Digest = deviceDigest(),
): Promise<BackupCheck> {
  const refuse = (motivo: string): BackupCheck => ({ ok: false, motivo });
  const file = parse(text);
  if (file === undefined) return refuse(t('backup.erro.json'));
  if (!isObject(file) || file.formato !== BACKUP_FORMAT) return refuse(t('backup.erro.formato'));
  if (typeof file.versao !== 'number' || file.versao > BACKUP_VERSION) {
    const versao = file.versao === undefined ? '?' : String(file.versao);
    return refuse(t('backup.erro.versao', { versao, suportada: String(BACKUP_VERSION) }));
  }
  if (!isObject(file.conteudo) || !Array.isArray(file.conteudo.produtos)) {
    return refuse(t('backup.erro.incompleto'));
  }
  const here = await fingerprintOf(file.conteudo, digest);
  const stated = isObject(file.verificacao) ? file.verificacao : {};
  // A file without its fingerprint cannot be told apart from an edited one.
  if (stated.algoritmo !== undefined && stated.algoritmo !== here.algoritmo) {
    return refuse(
      t('backup.erro.algoritmo', { arquivo: String(stated.algoritmo), aqui: algorithmOf(digest) }),
    );
  }
  if (stated.valor !== here.valor) return refuse(t('backup.erro.impressaoDigital'));
  return { ok: true, backup: file as unknown as BackupFile };
}

/**
 * The largest file worth reading: twenty thousand orders (the most an export
 * reads) and a full catalogue stay well under it, and reading a much larger
 * file would freeze the page for nothing.
 */
export const BACKUP_SIZE_LIMIT_MB = 40;

/** Why a file of this many bytes is not read at all, or null when its size is fine. */
export function sizeRefusal(bytes: number): string | null {
  const megabytes = bytes / (1024 * 1024);
  if (megabytes <= BACKUP_SIZE_LIMIT_MB) return null;
  return t('backup.erro.grandeDemais', {
    tamanho: String(Math.round(megabytes)),
    limite: String(BACKUP_SIZE_LIMIT_MB),
  });
}
