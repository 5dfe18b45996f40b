import { signal, type ReadonlySignal } from '@preact/signals';
import { readText } from '../storage';

/** Accent colours of the sign-in and onboarding pages. */
export const ACCENTS = ['default', 'primary', 'secondary', 'success', 'warning', 'danger'] as const;
export type Accent = (typeof ACCENTS)[number];

export const ACCENT_STORAGE_KEY = 'primaryColor';
export const ACCENT_POLL_MS = 500;

export function parseAccent(stored: string | null): Accent {
  return ACCENTS.find((accent) => accent === stored) ?? 'primary';
}

const accent = signal<Accent>('primary');

/** The accent the sign-in and onboarding pages use. */
export const corDeDestaque: ReadonlySignal<Accent> = accent;

/**
 * Follows the stored accent: read now, on every storage event, and every 500 ms
 * (the key may be changed by this same window, which fires no storage event).
 * Returns the function that stops following.
 */
export function acompanharCorDeDestaque(): () => void {
  const read = () => {
    accent.value = parseAccent(readText(ACCENT_STORAGE_KEY));
  };
  read();
  window.addEventListener('storage', read);
  const timer = setInterval(read, ACCENT_POLL_MS);
  return () => {
    window.removeEventListener('storage', read);
    clearInterval(timer);
  };
}
