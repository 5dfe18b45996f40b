// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { chooseLanguage } from '../../ui/core/i18n/choose-language';
import {
  LANGUAGE_STORAGE_KEY,
  definirIdioma,
  idioma,
  idiomaAtual,
  iniciarIdioma,
} from '../../ui/core/i18n/language-state';

function preferLanguages(...tags: string[]): void {
  vi.spyOn(navigator, 'languages', 'get').mockReturnValue(tags);
}

function breakStorage(): void {
  vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
    throw new DOMException('denied', 'SecurityError');
  });
  vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
    throw new DOMException('full', 'QuotaExceededError');
  });
}

beforeEach(() => localStorage.clear());
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  definirIdioma('pt-BR');
  localStorage.clear();
});

describe('choosing the start language', () => {
  it.each<[string | null, string[], string]>([
    ['en', ['es-ES'], 'en'],
    ['es', [], 'es'],
    ['pt-BR', ['en-US'], 'pt-BR'],
    ['fr', ['en-GB'], 'en'],
    ['EN', ['de'], 'pt-BR'],
    [null, ['pt-PT'], 'pt-BR'],
    [null, ['fr', 'es-MX'], 'es'],
    [null, ['de'], 'pt-BR'],
    [null, ['EN-gb', 'pt-BR'], 'en'],
    [null, [], 'pt-BR'],
  ])('stored %j with browser languages %j gives %s', (stored, preferred, expected) => {
    expect(chooseLanguage(stored, preferred)).toBe(expected);
  });
});

describe('the language state', () => {
  it('starts in pt-BR before the choice is made', () => {
    expect(idioma.value).toBe('pt-BR');
  });

  it('starts from the stored choice and sets the page language', () => {
    localStorage.setItem(LANGUAGE_STORAGE_KEY, 'es');
    preferLanguages('en-US');
    expect(iniciarIdioma()).toBe('es');
    expect(document.documentElement.lang).toBe('es');
    expect(idiomaAtual.value).toEqual({ code: 'es', name: 'Español' });
  });

  it('starts from the browser languages without storing them', () => {
    preferLanguages('fr-FR', 'en-US');
    expect(iniciarIdioma()).toBe('en');
    expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBeNull();
  });

  it('stores a new choice and moves the page language with it', () => {
    definirIdioma('en');
    expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBe('en');
    expect(document.documentElement.lang).toBe('en');
    expect(idiomaAtual.value.name).toBe('English');
  });

  it('survives a storage that throws on every access', () => {
    breakStorage();
    preferLanguages('es-AR');
    expect(iniciarIdioma()).toBe('es');
    expect(() => definirIdioma('en')).not.toThrow();
    expect(idioma.value).toBe('en');
    expect(document.documentElement.lang).toBe('en');
  });

  it('survives a page without local storage at all', () => {
    vi.stubGlobal('localStorage', undefined);
    preferLanguages('de');
    expect(iniciarIdioma()).toBe('pt-BR');
    expect(() => definirIdioma('es')).not.toThrow();
    expect(idioma.value).toBe('es');
  });
});
