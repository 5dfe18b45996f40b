import { idioma } from '../../core/i18n';
import { TRANSLATIONS } from './translations';

/**
 * A settings sentence that the shared dictionaries do not carry, in the
 * current language, with `{name}` placeholders filled in. The pt-BR sentence
 * is the key; one without a translation shows in pt-BR, never blank.
 */
export function tx(pt: string, values?: Record<string, string | number>): string {
  const language = idioma.value;
  const pair = TRANSLATIONS[pt];
  const text = (language === 'en' ? pair?.[0] : language === 'es' ? pair?.[1] : pt) ?? pt;
  if (!values) return text;
  return text.replace(/\{(\w+)\}/g, (whole, name: string) =>
    name in values ? String(values[name]) : whole,
  );
}
