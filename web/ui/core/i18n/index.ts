export { LANGUAGES, DEFAULT_LANGUAGE, isLanguageCode, languageOf } from './languages';
export type { Language, LanguageCode } from './languages';
export type { MessageKey } from './dictionaries';
export {
  LANGUAGE_STORAGE_KEY,
  idioma,
  idiomaAtual,
  iniciarIdioma,
  definirIdioma,
} from './language-state';
export { t, tChave, translate, type MessageValues } from './translate';
export { inReaderLanguage } from './in-reader-language';
