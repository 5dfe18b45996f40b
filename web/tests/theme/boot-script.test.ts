// @vitest-environment happy-dom
import { createHash } from 'node:crypto';
import { beforeEach, describe, expect, it } from 'vitest';
import { THEME_BOOT_SCRIPT, themeBootScriptDigest } from '../../ui/core/theme/boot-script';
import { parseThemeChoice, resolveTheme } from '../../ui/core/theme/theme-choice';
import { fakeColorScheme } from './fake-scheme';

type StorageLike = Pick<Storage, 'getItem'>;

function storageHolding(value: string | null): StorageLike {
  return { getItem: (key) => (key === 'theme' ? value : null) };
}

const throwingStorage: StorageLike = {
  getItem: () => {
    throw new DOMException('denied', 'SecurityError');
  },
};

/** Runs the inline script the way a page head does, with the given storage and system preference. */
function runBootScript(
  storage: StorageLike,
  matchMedia: ((query: string) => MediaQueryList) | undefined,
) {
  const run = new Function('window', 'document', 'localStorage', 'matchMedia', THEME_BOOT_SCRIPT);
  run({ matchMedia }, document, storage, matchMedia);
}

const root = () => document.documentElement;

beforeEach(() => {
  root().className = '';
  root().style.colorScheme = '';
});

describe('the inline theme script', () => {
  it.each<[string | null, boolean]>([
    [null, false],
    [null, true],
    ['system', true],
    ['light', true],
    ['dark', false],
    ['sepia', true],
  ])(
    'with %j stored and the system preferring dark = %s, agrees with the theme module',
    (stored, dark) => {
      runBootScript(storageHolding(stored), fakeColorScheme(dark).matchMedia);
      const expected = resolveTheme(parseThemeChoice(stored), dark);
      expect([...root().classList]).toEqual([expected]);
      expect(root().style.colorScheme).toBe(expected);
    },
  );

  it('replaces a theme class already on the root element and keeps other classes', () => {
    root().classList.add('dark', 'outra');
    runBootScript(storageHolding('light'), fakeColorScheme(true).matchMedia);
    expect([...root().classList].sort()).toEqual(['light', 'outra']);
  });

  it('falls back to the system preference when storage throws', () => {
    runBootScript(throwingStorage, fakeColorScheme(true).matchMedia);
    expect([...root().classList]).toEqual(['dark']);
  });

  it('shows the light theme where the browser cannot report a preference', () => {
    runBootScript(storageHolding(null), undefined);
    expect([...root().classList]).toEqual(['light']);
  });

  it('stays small enough to sit inline in every page', () => {
    expect(THEME_BOOT_SCRIPT.length).toBeLessThan(400);
  });

  it('publishes the SHA-256 digest of exactly its text', async () => {
    const expected = createHash('sha256').update(THEME_BOOT_SCRIPT, 'utf8').digest('base64');
    expect(await themeBootScriptDigest()).toBe(`sha256-${expected}`);
  });
});
