import { afterEach, describe, expect, it } from 'vitest';
import { checkNewPassword } from '../../ui/core/account/password-rules';
import { definirIdioma } from '../../ui/core/i18n/language-state';
import type { LanguageCode } from '../../ui/core/i18n/languages';

afterEach(() => definirIdioma('pt-BR'));

describe('a new password', () => {
  it.each<[LanguageCode, string, string, string | null]>([
    ['pt-BR', 'segredo1', 'segredo2', 'Senhas não coincidem'],
    ['pt-BR', 'abc', 'abc', 'Senha muito curta'],
    ['en', 'segredo1', 'segredo2', 'Passwords do not match'],
    ['es', 'abc', 'abc', 'Contraseña demasiado corta'],
    ['en', 'segredo1', 'segredo1', null],
  ])('in %s, %s / %s is refused with %j', (language, password, confirmation, title) => {
    definirIdioma(language);
    expect(checkNewPassword(password, confirmation)?.title ?? null).toBe(title);
  });
});
