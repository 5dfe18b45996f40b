import { IntlMessageFormat, type PrimitiveType } from 'intl-messageformat';
import { DICTIONARIES, type MessageKey } from './dictionaries';
import { idioma } from './language-state';
import type { LanguageCode } from './languages';

export type MessageValues = Record<string, PrimitiveType>;

const compiled = new Map<string, IntlMessageFormat>();

function compiledMessage(language: LanguageCode, key: string, text: string): IntlMessageFormat {
  const cacheKey = `${language}\u0000${key}`;
  let message = compiled.get(cacheKey);
  if (!message) {
    message = new IntlMessageFormat(text, language);
    compiled.set(cacheKey, message);
  }
  return message;
}

/**
 * The text of a key in one language. An unknown key reads as the key itself, so a
 * gap shows up on screen instead of an empty label. Without values the stored
 * text comes back untouched; with values it is formatted as an ICU message (and
 * falls back to the stored text when a value it needs is missing).
 */
export function translate(language: LanguageCode, key: string, values?: MessageValues): string {
  const dictionary: Readonly<Record<string, string>> = DICTIONARIES[language];
  if (!Object.hasOwn(dictionary, key)) return key;
  const text = dictionary[key] ?? key;
  if (values === undefined) return text;
  try {
    const formatted = compiledMessage(language, key, text).format(values);
    return typeof formatted === 'string' ? formatted : String(formatted);
  } catch {
    // A value the message needs was not given: a label with a raw placeholder
    // is still readable, a screen that throws is not.
    return text;
  }
}

/** The text of a key in the current language. */
export function t(key: MessageKey, values?: MessageValues): string {
  return translate(idioma.value, key, values);
}

/**
 * The text of a key composed at run time ("status." + a status label, "titulo." +
 * a tab key), which the compiler cannot check; an unknown key reads as itself.
 */
export function tChave(key: string, values?: MessageValues): string {
  return translate(idioma.value, key, values);
}
