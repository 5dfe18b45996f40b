/** The languages the interface speaks, with the currency its amounts are shown in. */
export const LANGUAGES = [
  { code: 'pt-BR', name: 'Português', currency: 'BRL' },
  { code: 'en', name: 'English', currency: 'USD' },
  { code: 'es', name: 'Español', currency: 'EUR' },
] as const;

export type Language = (typeof LANGUAGES)[number];
export type LanguageCode = Language['code'];

export const DEFAULT_LANGUAGE: LanguageCode = 'pt-BR';

export function isLanguageCode(value: unknown): value is LanguageCode {
  return LANGUAGES.some((language) => language.code === value);
}

export function languageOf(code: LanguageCode): Language {
  const found = LANGUAGES.find((language) => language.code === code);
  if (!found) throw new Error(`Unknown language code "${code}".`);
  return found;
}
