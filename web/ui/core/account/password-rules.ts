import { t } from '../i18n';
import { showToast } from './toasts';

export const MIN_PASSWORD_LENGTH = 6;

/** Refusal of a new password before any request, or null when it may be sent. */
export function checkNewPassword(
  password: string,
  confirmation: string,
): { title: string; description: string } | null {
  if (password !== confirmation) {
    return {
      title: t('auth.erro.senhasNaoCoincidem'),
      description: t('auth.erro.senhasDiferentes'),
    };
  }
  if (password.length < MIN_PASSWORD_LENGTH) {
    return { title: t('auth.erro.senhaMuitoCurta'), description: t('auth.erro.senhaCurta') };
  }
  return null;
}

/** Shows why a new password cannot be sent, if it cannot; true when it was refused. */
export function refusedNewPassword(password: string, confirmation: string): boolean {
  const refusal = checkNewPassword(password, confirmation);
  if (refusal) showToast('erro', refusal.title, refusal.description);
  return refusal !== null;
}
