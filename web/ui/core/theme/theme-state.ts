import { computed, effect, signal, type ReadonlySignal } from '@preact/signals';
import { readText, writeText } from '../storage';
import { applyTheme, Transitions } from './apply-theme';
import {
  DARK_SCHEME_QUERY,
  THEME_STORAGE_KEY,
  parseThemeChoice,
  resolveTheme,
  type ResolvedTheme,
  type ThemeChoice,
} from './theme-choice';

const choice = signal<ThemeChoice>('system');
const systemPrefersDark = signal(false);

/** The user's choice: "light", "dark" or "system". */
export const temaEscolhido: ReadonlySignal<ThemeChoice> = choice;

/** The theme on screen, with "system" resolved from the operating system. */
export const temaAplicado: ReadonlySignal<ResolvedTheme> = computed(() =>
  resolveTheme(choice.value, systemPrefersDark.value),
);

/** Stores a new choice; the page follows at once when `iniciarTema` runs. */
export function definirTema(next: ThemeChoice): void {
  choice.value = next;
  writeText(THEME_STORAGE_KEY, next);
}

/**
 * Keeps the page's theme current: reads the stored choice, follows the operating
 * system while "system" is chosen and follows choices made in other windows.
 * Returns the function that stops all of it.
 */
export function iniciarTema(transitions = Transitions.Keep): () => void {
  choice.value = parseThemeChoice(readText(THEME_STORAGE_KEY));

  const scheme = window.matchMedia?.(DARK_SCHEME_QUERY);
  systemPrefersDark.value = scheme?.matches ?? false;
  const onSchemeChange = (event: MediaQueryListEvent) => {
    systemPrefersDark.value = event.matches;
  };
  scheme?.addEventListener('change', onSchemeChange);

  // A null key means another window cleared the whole storage.
  const onStorage = (event: StorageEvent) => {
    if (event.key === THEME_STORAGE_KEY || event.key === null) {
      choice.value = parseThemeChoice(event.newValue);
    }
  };
  window.addEventListener('storage', onStorage);

  const stopApplying = effect(() => {
    applyTheme(document.documentElement, temaAplicado.value, transitions);
  });

  return () => {
    scheme?.removeEventListener('change', onSchemeChange);
    window.removeEventListener('storage', onStorage);
    stopApplying();
  };
}
