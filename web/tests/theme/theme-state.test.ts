// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { applyTheme, Transitions } from '../../ui/core/theme/apply-theme';
import {
  THEME_STORAGE_KEY,
  parseThemeChoice,
  resolveTheme,
  type ThemeChoice,
} from '../../ui/core/theme/theme-choice';
import {
  definirTema,
  iniciarTema,
  temaAplicado,
  temaEscolhido,
} from '../../ui/core/theme/theme-state';
import { fakeColorScheme } from './fake-scheme';

const root = () => document.documentElement;

let stop: (() => void) | undefined;

beforeEach(() => {
  localStorage.clear();
  root().className = '';
  root().style.colorScheme = '';
});
afterEach(() => {
  stop?.();
  stop = undefined;
  vi.restoreAllMocks();
});

function start(prefersDark: boolean, transitions = Transitions.Keep) {
  const scheme = fakeColorScheme(prefersDark);
  vi.spyOn(window, 'matchMedia').mockImplementation(scheme.matchMedia);
  stop = iniciarTema(transitions);
  return scheme;
}

function expectOnScreen(theme: 'light' | 'dark') {
  expect(temaAplicado.value).toBe(theme);
  expect(root().classList.contains(theme)).toBe(true);
  expect(root().classList.contains(theme === 'dark' ? 'light' : 'dark')).toBe(false);
  expect(root().style.colorScheme).toBe(theme);
}

describe('theme resolution', () => {
  it.each<[string | null, ThemeChoice]>([
    ['light', 'light'],
    ['dark', 'dark'],
    ['system', 'system'],
    [null, 'system'],
    ['Dark', 'system'],
    ['blue', 'system'],
  ])('the stored value %j is the choice %s', (stored, choice) => {
    expect(parseThemeChoice(stored)).toBe(choice);
  });

  it.each<[ThemeChoice, boolean, string]>([
    ['light', true, 'light'],
    ['light', false, 'light'],
    ['dark', false, 'dark'],
    ['dark', true, 'dark'],
    ['system', true, 'dark'],
    ['system', false, 'light'],
  ])('%s with the system preferring dark = %s shows %s', (choice, systemDark, expected) => {
    expect(resolveTheme(choice, systemDark)).toBe(expected);
  });
});

describe('the theme on the page', () => {
  it('follows the operating system while nothing is stored, without a reload', () => {
    const scheme = start(false);
    expect(temaEscolhido.value).toBe('system');
    expectOnScreen('light');
    scheme.switchTo(true);
    expectOnScreen('dark');
    scheme.switchTo(false);
    expectOnScreen('light');
  });

  it('keeps a stored choice whatever the operating system does', () => {
    localStorage.setItem(THEME_STORAGE_KEY, 'light');
    const scheme = start(true);
    expectOnScreen('light');
    scheme.switchTo(false);
    scheme.switchTo(true);
    expectOnScreen('light');
  });

  it('stores a new choice and applies it at once', () => {
    start(false);
    definirTema('dark');
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('dark');
    expectOnScreen('dark');
    definirTema('system');
    expectOnScreen('light');
  });

  it('follows a choice made in another window', () => {
    start(false);
    window.dispatchEvent(new StorageEvent('storage', { key: THEME_STORAGE_KEY, newValue: 'dark' }));
    expectOnScreen('dark');
    window.dispatchEvent(new StorageEvent('storage', { key: 'gastrovia-idioma', newValue: 'en' }));
    expectOnScreen('dark');
    window.dispatchEvent(new StorageEvent('storage', { key: null, newValue: null }));
    expect(temaEscolhido.value).toBe('system');
    expectOnScreen('light');
  });

  it('starts as "system" and still switches when storage throws', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    start(true);
    expectOnScreen('dark');
    definirTema('light');
    expectOnScreen('light');
  });

  it('stops listening once stopped', () => {
    const scheme = start(false);
    stop?.();
    stop = undefined;
    expect(scheme.listenerCount()).toBe(0);
    scheme.switchTo(true);
    window.dispatchEvent(new StorageEvent('storage', { key: THEME_STORAGE_KEY, newValue: 'dark' }));
    expect(root().classList.contains('light')).toBe(true);
  });

  it('keeps the root element’s other classes', () => {
    root().classList.add('com-gaveta');
    start(true);
    expect([...root().classList].sort()).toEqual(['com-gaveta', 'dark']);
  });
});

describe('switching without transitions', () => {
  it('holds transitions off while the new colours are computed, then lets them back', () => {
    const classesWhileComputing: string[][] = [];
    vi.spyOn(window, 'getComputedStyle').mockImplementation((element) => {
      classesWhileComputing.push([...(element as HTMLElement).classList]);
      return {} as CSSStyleDeclaration;
    });
    applyTheme(root(), 'dark', Transitions.Suppress);
    expect(classesWhileComputing).toEqual([['tema-mudando', 'dark']]);
    expect([...root().classList]).toEqual(['dark']);
  });

  it('touches no transition when asked to keep them', () => {
    const computed = vi.spyOn(window, 'getComputedStyle');
    applyTheme(root(), 'light');
    expect(computed).not.toHaveBeenCalled();
    expect([...root().classList]).toEqual(['light']);
  });
});
