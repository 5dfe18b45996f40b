import type { LanguageCode } from '../languages';
import { en } from './en';
import { es } from './es';
import { ptBR, type MessageKey } from './pt-BR';

export type { MessageKey } from './pt-BR';

export type Dictionary = Readonly<Record<MessageKey, string>>;

export const DICTIONARIES: Readonly<Record<LanguageCode, Dictionary>> = {
  'pt-BR': ptBR,
  en,
  es,
};
