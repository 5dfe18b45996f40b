import { describe, expect, it } from 'vitest';
import { DICTIONARIES } from '../../ui/core/i18n/dictionaries';
import { ptBR } from '../../ui/core/i18n/dictionaries/pt-BR';
import { LANGUAGES } from '../../ui/core/i18n/languages';
import { icuPlaceholders } from './icu-placeholders';

const referenceKeys = Object.keys(ptBR).sort();
const languages = LANGUAGES.map((language) => language.code);

describe('the three dictionaries', () => {
  it.each(languages)('%s has the same keys as pt-BR', (code) => {
    expect(Object.keys(DICTIONARIES[code]).sort()).toEqual(referenceKeys);
  });

  it.each(languages)('every %s message is valid ICU and no text is empty', (code) => {
    for (const [key, text] of Object.entries(DICTIONARIES[code])) {
      expect(text.trim(), key).not.toBe('');
      expect(() => icuPlaceholders(text, code), `${code} ${key}`).not.toThrow();
    }
  });

  it.each(languages.filter((code) => code !== 'pt-BR'))(
    '%s uses the same placeholders as pt-BR in every message',
    (code) => {
      const dictionary: Record<string, string> = DICTIONARIES[code];
      const differing = referenceKeys.filter(
        (key) =>
          icuPlaceholders(ptBR[key as keyof typeof ptBR], 'pt-BR').join() !==
          icuPlaceholders(dictionary[key] ?? '', code).join(),
      );
      expect(differing).toEqual([]);
    },
  );

  it('keep the texts fixed for all three languages', () => {
    const fixed: [string, string, string, string][] = [
      ['menu.dashboard', 'Visão geral', 'Overview', 'Resumen'],
      [
        'conexao.semRede',
        'Sem rede · salvo aqui',
        'Offline · saved here',
        'Sin conexión · guardado aquí',
      ],
      [
        'conexao.dadosSalvosEm',
        'Seus dados estão salvos e protegidos em {conta}.',
        'Your data is saved and protected in {conta}.',
        'Tus datos están guardados y protegidos en {conta}.',
      ],
      [
        'salao.livres',
        '{n, plural, one{# livre} other{# livres}}',
        '{n, plural, one{# free} other{# free}}',
        '{n, plural, one{# libre} other{# libres}}',
      ],
      [
        'fidelidade.exemplo',
        'A cada {gasto} gastos, o cliente ganha {pontos, plural, one {# ponto} other {# pontos}} — {volta} de volta.',
        'For every {gasto} spent, the customer earns {pontos, plural, one {# point} other {# points}} — {volta} back.',
        'Por cada {gasto} gastados, el cliente gana {pontos, plural, one {# punto} other {# puntos}} — {volta} de vuelta.',
      ],
    ];
    for (const [key, pt, en, es] of fixed) {
      expect(
        [DICTIONARIES['pt-BR'], DICTIONARIES.en, DICTIONARIES.es].map(
          (d) => d[key as keyof typeof ptBR],
        ),
      ).toEqual([pt, en, es]);
    }
  });
});
