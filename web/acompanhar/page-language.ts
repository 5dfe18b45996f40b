import { chooseLanguage } from '../ui/core/i18n/choose-language';
import type { LanguageCode } from '../ui/core/i18n/languages';

/**
 * The customer's language: a store may fix it with "?lang=" (pt-BR, en or es)
 * in the link it publishes; otherwise the phone's preferred languages decide,
 * and Brazilian Portuguese when none of them is one we speak. Nothing is
 * stored: the page is a stranger's, opened once from a receipt.
 */
export function pageLanguage(search: string, preferred: readonly string[]): LanguageCode {
  return chooseLanguage(new URLSearchParams(search).get('lang'), preferred);
}
