import { vi } from 'vitest';

/** Stands in for the operating system's light/dark preference, which a test can flip. */
export function fakeColorScheme(prefersDark: boolean) {
  const listeners = new Set<(event: { matches: boolean }) => void>();
  const list = {
    matches: prefersDark,
    media: '(prefers-color-scheme: dark)',
    addEventListener: (_type: string, listener: (event: { matches: boolean }) => void) =>
      listeners.add(listener),
    removeEventListener: (_type: string, listener: (event: { matches: boolean }) => void) =>
      listeners.delete(listener),
  };
  const matchMedia = vi.fn((query: string) => {
    if (query !== list.media) throw new Error(`Unexpected media query ${query}`);
    return list as unknown as MediaQueryList;
  });
  return {
    matchMedia,
    listenerCount: () => listeners.size,
    switchTo(dark: boolean) {
      list.matches = dark;
      for (const listener of listeners) listener({ matches: dark });
    },
  };
}
