import { computed, signal, type ReadonlySignal } from '@preact/signals';
import { chooseLanguage } from './choose-language';
import { readText, writeText } from '../storage';
import { DEFAULT_LANGUAGE, languageOf, type Language, type LanguageCode } from './languages';

export const LANGUAGE_STORAGE_KEY = 'gastrovia-idioma';

const current = signal<LanguageCode>(DEFAULT_LANGUAGE);

/** The interface language; components that read it re-render when it changes. */
export const idioma: ReadonlySignal<LanguageCode> = current;

/** Code and name of the current language. */
export const idiomaAtual: ReadonlySignal<Language> = computed(() => languageOf(current.value));

function browserLanguages(): readonly string[] {
  if (typeof navigator === 'undefined') return [];
  if (navigator.languages?.length) return navigator.languages;
  return navigator.language ? [navigator.language] : [];
}

function show(code: LanguageCode): void {
  current.value = code;
  if (typeof document !== 'undefined') document.documentElement.lang = code;
}

/** Picks the start language (stored choice, then the browser's) without storing it. */
export function iniciarIdioma(): LanguageCode {
  show(chooseLanguage(readText(LANGUAGE_STORAGE_KEY), browserLanguages()));
  return current.value;
}

/** Switches the interface language and remembers it on this device. */
export function definirIdioma(code: LanguageCode): void {
  show(code);
  writeText(LANGUAGE_STORAGE_KEY, code);
}
