import { t } from '../../core/i18n';

/**
 * A Brazilian phone as WhatsApp wants it ("55", area code, number), or null
 * when the digits cannot be one.
 */
export function normalisePhone(typed: string): string | null {
  let digits = typed.replace(/\D/gu, '');
  if (digits === '') return null;
  if (digits.length === 12 && digits.startsWith('0')) digits = digits.slice(1);
  if (digits.length === 12 || digits.length === 13) return digits.startsWith('55') ? digits : null;
  if (Number(digits.slice(0, 2)) < 11) return null;
  if (digits.length === 11) return digits[2] === '9' ? `55${digits}` : null;
  if (digits.length === 10) return `55${digits}`;
  return null;
}

/** The line under the phone field: what is wrong with a number that does not normalise. */
export function phoneHint(typed: string): string {
  if (typed.trim() === '' || normalisePhone(typed) !== null) return t('pdv.telefoneOpcional');
  let digits = typed.replace(/\D/gu, '');
  if (digits.length > 11 && digits.startsWith('55')) digits = digits.slice(2);
  if (digits.length < 10) return t('pdv.telefoneCurto');
  if (Number(digits.slice(0, 2)) < 11) return t('pdv.telefoneDdd');
  return t('pdv.telefoneInvalido');
}
