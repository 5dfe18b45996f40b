import { afterEach, describe, expect, it } from 'vitest';
import { dataCurta, hora, moeda, numero } from '../../ui/core/format';
import { moedaDaLoja, storeCurrency } from '../../ui/core/format/store-currency';
import { formatadoresDe, SEM_VALOR } from '../../ui/core/format/formatters';
import { readTypedNumber } from '../../ui/core/forms/typed-number';
import { definirIdioma } from '../../ui/core/i18n/language-state';
import type { LanguageCode } from '../../ui/core/i18n/languages';

// Intl separates some parts with no-break spaces; compare with plain spaces.
const plain = (text: string) => text.replace(/[\u00a0\u202f]/g, ' ');

// Local wall-clock moments, so the expectations hold in any time zone.
const evening = new Date(2025, 11, 12, 19, 5);
const morning = new Date(2026, 0, 3, 7, 30);

afterEach(() => {
  definirIdioma('pt-BR');
  moedaDaLoja.value = 'BRL';
});

describe('money', () => {
  it.each<[LanguageCode, string, number, string]>([
    ['pt-BR', 'BRL', 1234.5, 'R$ 1.234,50'],
    ['pt-BR', 'BRL', 0, 'R$ 0,00'],
    ['pt-BR', 'BRL', -12.3, '-R$ 12,30'],
    // The store's reais stay reais in every language: only the writing changes.
    ['en', 'BRL', 30.5, 'R$30.50'],
    ['en', 'BRL', 0.005, 'R$0.01'],
    ['es', 'BRL', 30.5, '30,50 R$'],
    ['es', 'BRL', 98765.4, '98.765,40 R$'],
    ['en', 'USD', 1234.5, '$1,234.50'],
    ['es', 'EUR', 1234.5, '1234,50 €'],
  ])('in %s, %s %d reads "%s"', (language, currency, amount, expected) => {
    expect(plain(formatadoresDe(language, currency).moeda(amount))).toBe(expected);
  });

  it.each<[LanguageCode, string, string]>([
    ['pt-BR', 'BRL', 'R$'],
    ['en', 'BRL', 'R$'],
    ['es', 'BRL', 'R$'],
    ['en', 'USD', '$'],
    ['pt-BR', 'EUR', '€'],
  ])(
    'labels name the currency in %s, %s as "%s", the symbol its amounts show',
    (language, currency, symbol) => {
      const formatters = formatadoresDe(language, currency);
      expect(formatters.simboloMoeda).toBe(symbol);
      expect(formatters.moeda(1)).toContain(symbol);
    },
  );

  it('is in reais when no currency is given', () => {
    expect(plain(formatadoresDe('en').moeda(30.5))).toBe('R$30.50');
  });

  it.each([
    [undefined, 'BRL'],
    ['usd', 'USD'],
    [' EUR ', 'EUR'],
    ['reais', 'BRL'],
    ['R$', 'BRL'],
    [42, 'BRL'],
  ])('the stored currency %j reads as %s', (stored, expected) => {
    expect(storeCurrency(stored)).toBe(expected);
  });

  it.each([Number.NaN, Number.POSITIVE_INFINITY])('shows %d as no value', (amount) => {
    expect(formatadoresDe('pt-BR').moeda(amount)).toBe(SEM_VALOR);
  });

  it("follows the language's conventions and the store's currency, never changing the amount", () => {
    const shown = () => plain(moeda(37.9));
    expect(shown()).toBe('R$ 37,90');
    definirIdioma('en');
    expect(shown()).toBe('R$37.90');
    definirIdioma('es');
    expect(shown()).toBe('37,90 R$');
    moedaDaLoja.value = 'EUR';
    expect(shown()).toBe('37,90 €');
  });
});

describe('numbers and percentages', () => {
  it.each<[LanguageCode, number, number | undefined, string]>([
    ['pt-BR', 1234567.891, undefined, '1.234.567,891'],
    ['pt-BR', 0.15, 3, '0,15'],
    ['pt-BR', 2.5, 0, '3'],
    ['en', 1234.5678, 2, '1,234.57'],
    ['es', 12345.5, 1, '12.345,5'],
  ])('in %s, %d with at most %j decimals reads "%s"', (language, value, digits, expected) => {
    expect(formatadoresDe(language).numero(value, digits)).toBe(expected);
  });

  it.each<[LanguageCode, number, number | undefined, string]>([
    ['pt-BR', 0.15, 3, '0,150'],
    ['pt-BR', 1234.5, 2, '1234,50'],
    ['en', 1234.5, 2, '1234.50'],
    ['es', 0, 2, '0,00'],
    ['en', 28.9, 2, '28.90'],
    // Without fixed decimals (quantities, rates): at most three, no trailing zeros.
    ['en', 12345.678, undefined, '12345.678'],
    ['pt-BR', 0.15, undefined, '0,15'],
    ['pt-BR', 3, undefined, '3'],
  ])(
    'in %s, %d typed with %j decimals reads "%s", ungrouped, and reads back',
    (language, value, digits, expected) => {
      const shown = formatadoresDe(language).paraDigitar(value, digits);
      expect(shown).toBe(expected);
      expect(readTypedNumber(shown)).toBeCloseTo(value, 3);
    },
  );

  it.each<[LanguageCode, number, number | undefined, string]>([
    ['pt-BR', 12, undefined, '12%'],
    ['pt-BR', 33.333, 1, '33,3%'],
    ['en', 100, undefined, '100%'],
    ['es', 7, undefined, '7 %'],
  ])('in %s, %d percent with %j decimals reads "%s"', (language, value, digits, expected) => {
    expect(plain(formatadoresDe(language).percentual(value, digits))).toBe(expected);
  });

  it('follows the current language', () => {
    definirIdioma('en');
    expect(numero(1234.5)).toBe('1,234.5');
  });
});

describe('dates and times', () => {
  it.each<[LanguageCode, string, string, string, string]>([
    ['pt-BR', '19:05', '12/12', '12 de dezembro de 2025', '12/12, 19:05'],
    ['en', '19:05', '12/12', 'December 12, 2025', '12/12, 19:05'],
    ['es', '19:05', '12/12', '12 de diciembre de 2025', '12/12, 19:05'],
  ])('in %s an evening reads %s, %s, %s and %s', (language, time, short, long, both) => {
    const f = formatadoresDe(language);
    expect([
      f.hora(evening),
      f.dataCurta(evening),
      f.dataLonga(evening),
      f.dataHora(evening),
    ]).toEqual([time, short, long, both]);
  });

  it('writes hours and single-digit days with two digits', () => {
    const f = formatadoresDe('pt-BR');
    expect([f.hora(morning), f.dataCurta(morning)]).toEqual(['07:30', '03/01']);
    expect(formatadoresDe('en').dataCurta(morning)).toBe('01/03');
  });

  it('reads ISO texts and epoch milliseconds as the same moment', () => {
    const f = formatadoresDe('pt-BR');
    expect(f.hora(evening.toISOString())).toBe('19:05');
    expect(f.dataLonga(evening.getTime())).toBe('12 de dezembro de 2025');
  });

  it.each(['', 'ontem', Number.NaN])('shows the unreadable moment %j as no value', (moment) => {
    const f = formatadoresDe('es');
    expect([f.hora(moment), f.dataCurta(moment), f.dataLonga(moment)]).toEqual([
      SEM_VALOR,
      SEM_VALOR,
      SEM_VALOR,
    ]);
  });

  it('follows the current language', () => {
    definirIdioma('en');
    expect(dataCurta(morning)).toBe('01/03');
    expect(hora(morning)).toBe('07:30');
  });
});
