import { readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { afterEach, describe, expect, it } from 'vitest';
import { inReaderLanguage } from '../../ui/core/i18n/in-reader-language';
import { definirIdioma } from '../../ui/core/i18n/language-state';
import type { LanguageCode } from '../../ui/core/i18n/languages';

afterEach(() => definirIdioma('pt-BR'));

describe('a refusal read in the reader language', () => {
  it.each<[LanguageCode, string, string]>([
    ['en', 'Mesa 7 está ocupada.', 'Table 7 is occupied.'],
    ['es', 'Produto "X-Burger" está indisponível.', 'El producto "X-Burger" no está disponible.'],
    [
      'en',
      'Estoque insuficiente de "Pão brioche": o pedido precisa de 3 un e há 1.',
      'Not enough "Pão brioche" in stock: the order needs 3 un and there is 1.',
    ],
    // The reason inside the database's access refusal is translated too.
    [
      'en',
      'Acesso negado: só o dono ou um gerente pode cancelar pedidos. (permission denied)',
      'Access denied: only the owner or a manager can cancel orders.',
    ],
    // A fixed sentence wins over the pattern that would also fit it.
    [
      'en',
      'Acesso negado: só o dono ou um gerente pode aprovar solicitações.',
      'Access denied: only the owner or a manager can approve requests.',
    ],
    [
      'en',
      'Disponível apenas com a loja sincronizada.',
      'Only available with the store synchronised.',
    ],
    [
      'en',
      'Falha de rede inesperada no proxy 10.0.0.7',
      'Falha de rede inesperada no proxy 10.0.0.7',
    ],
    ['pt-BR', 'Mesa 7 está ocupada.', 'Mesa 7 está ocupada.'],
  ])('in %s, "%s" reads "%s"', (language, sentence, expected) => {
    definirIdioma(language);
    expect(inReaderLanguage(sentence)).toBe(expected);
  });
});

// Every sentence the database raises, with each value as "X"; a refusal the
// dictionaries lack would reach an English screen in Portuguese.
function databaseRefusals(): string[] {
  const folder = fileURLToPath(new URL('../../../db/migrations/', import.meta.url));
  const found = new Set<string>();
  for (const name of readdirSync(folder).filter((file) => file.endsWith('.sql'))) {
    const sql = readFileSync(`${folder}${name}`, 'utf8');
    for (const [, text = ''] of sql.matchAll(/raise exception\s+'((?:[^']|'')*)'/giu)) {
      found.add(text);
    }
    for (const [, kind = '', text = ''] of sql.matchAll(
      /internal\.(deny|edge_error|require_nonempty_array)\((?:[^,()']*,\s*)?(?:format\()?'((?:[^']|'')*)'/gu,
    )) {
      found.add(kind === 'deny' ? `Acesso negado: ${text} (permission denied)` : text);
    }
  }
  return [...found]
    .map((text) => text.replaceAll("''", "'").replaceAll('%s', 'X').replaceAll('%', 'X'))
    .filter((text) => text.replaceAll('X', '').trim().length > 0 && !/ $/u.test(text));
}

describe('the database refusals', () => {
  it('all read in English and Spanish', () => {
    const refusals = databaseRefusals();
    expect(refusals.length).toBeGreaterThan(50);
    for (const language of ['en', 'es'] as const) {
      definirIdioma(language);
      const untranslated = refusals.filter((text) => inReaderLanguage(text) === text);
      expect(untranslated, language).toEqual([]);
    }
  });
});
