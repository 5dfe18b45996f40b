import { DEFAULT_LANGUAGE, isLanguageCode, type LanguageCode } from './languages';

const BY_PRIMARY_SUBTAG: Readonly<Record<string, LanguageCode>> = {
  pt: 'pt-BR',
  en: 'en',
  es: 'es',
};

/**
 * The language a page starts in: a valid choice already made (stored, or
 * asked for in the address), else the first of the browser's preferred
 * languages we speak (any regional variant counts, so "pt-PT" gets Brazilian
 * Portuguese), else Brazilian Portuguese.
 */
export function chooseLanguage(chosen: string | null, preferred: readonly string[]): LanguageCode {
  if (isLanguageCode(chosen)) return chosen;
  for (const tag of preferred) {
    const primary = tag.split('-')[0]?.toLowerCase() ?? '';
    const match = BY_PRIMARY_SUBTAG[primary];
    if (match) return match;
  }
  return DEFAULT_LANGUAGE;
}
