import type { ResolvedTheme } from './theme-choice';

export enum Transitions {
  Keep,
  Suppress,
}

const SWITCHING_CLASS = 'tema-mudando';

/** Puts a theme on the root element: its class and the matching colour scheme. */
export function applyTheme(
  root: HTMLElement,
  theme: ResolvedTheme,
  transitions = Transitions.Keep,
): void {
  if (transitions === Transitions.Suppress) root.classList.add(SWITCHING_CLASS);
  root.classList.remove(theme === 'dark' ? 'light' : 'dark');
  root.classList.add(theme);
  root.style.colorScheme = theme;
  if (transitions === Transitions.Suppress) {
    // Reading a computed style makes the browser apply the new colours while
    // transitions are still off; then they are turned back on.
    void getComputedStyle(root).color;
    root.classList.remove(SWITCHING_CLASS);
  }
}
