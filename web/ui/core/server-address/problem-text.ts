import { t } from '../i18n';
import type { ServerAddressCheck } from './server-address';

/** What the user reads after a check: the server's version, or what to do about the problem. */
export function checkOutcomeText(check: ServerAddressCheck): string {
  const values = { endereco: check.address, versao: check.detail };
  switch (check.problem) {
    case undefined:
      return t('servidor.ok', values);
    case 'invalid':
      return t('servidor.invalid');
    case 'unreachable':
      return t('servidor.unreachable', values);
    case 'not_gastrovia':
      return t('servidor.not_gastrovia', values);
    case 'incompatible':
      return t('servidor.incompatible', values);
  }
}
