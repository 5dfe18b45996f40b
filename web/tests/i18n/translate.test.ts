import { afterEach, describe, expect, it } from 'vitest';
import { definirIdioma } from '../../ui/core/i18n/language-state';
import type { LanguageCode } from '../../ui/core/i18n/languages';
import { t, tChave, translate } from '../../ui/core/i18n/translate';

afterEach(() => definirIdioma('pt-BR'));

describe('text lookup', () => {
  it.each<[LanguageCode, number, string]>([
    ['pt-BR', 1, '1 livre'],
    ['pt-BR', 3, '3 livres'],
    ['en', 1, '1 free'],
    ['en', 3, '3 free'],
    ['es', 1, '1 libre'],
    ['es', 3, '3 libres'],
  ])('salao.livres in %s with n = %i reads "%s"', (language, n, expected) => {
    expect(translate(language, 'salao.livres', { n })).toBe(expected);
  });

  it.each<[LanguageCode, number, string]>([
    ['pt-BR', 1, '1 item de outro setor'],
    ['pt-BR', 2, '2 itens de outros setores'],
    ['en', 1, '1 item from another station'],
    ['es', 4, '4 artículos de otros sectores'],
  ])('kds.itensDeOutros in %s with n = %i reads "%s"', (language, n, expected) => {
    expect(translate(language, 'kds.itensDeOutros', { n })).toBe(expected);
  });

  it('formats plain arguments and a plural inside one sentence', () => {
    expect(
      translate('pt-BR', 'fidelidade.exemplo', { gasto: 'R$ 100,00', pontos: 1, volta: 'R$ 0,01' }),
    ).toBe('A cada R$ 100,00 gastos, o cliente ganha 1 ponto — R$ 0,01 de volta.');
    expect(
      translate('en', 'fidelidade.exemplo', { gasto: '$100.00', pontos: 1000, volta: '$10.00' }),
    ).toBe('For every $100.00 spent, the customer earns 1,000 points — $10.00 back.');
  });

  it('returns the stored text untouched when no values are given', () => {
    expect(translate('pt-BR', 'salao.livres')).toBe('{n, plural, one{# livre} other{# livres}}');
  });

  it('falls back to the stored text when a needed value is missing', () => {
    expect(translate('pt-BR', 'conexao.dadosSalvosEm', {})).toBe(
      'Seus dados estão salvos e protegidos em {conta}.',
    );
  });

  it.each(['status.Desconhecido', 'nada.aqui', '', 'toString', '__proto__'])(
    'shows a missing key "%s" as the key itself',
    (key) => {
      expect(tChave(key)).toBe(key);
      expect(translate('es', key, { n: 1 })).toBe(key);
    },
  );

  it('follows the current language', () => {
    expect(t('menu.dashboard')).toBe('Visão geral');
    definirIdioma('en');
    expect(t('menu.dashboard')).toBe('Overview');
    expect(tChave('status.' + 'Saiu para entrega')).toBe('Out for delivery');
    definirIdioma('es');
    expect(t('salao.ocupadas', { n: 2 })).toBe('2 ocupadas');
  });

  it('gives the same text on repeated lookups of a compiled message', () => {
    const first = translate('es', 'fidelidade.resgatado', { pontos: 5, valor: '0,05 €' });
    expect(translate('es', 'fidelidade.resgatado', { pontos: 5, valor: '0,05 €' })).toBe(first);
    expect(translate('es', 'fidelidade.resgatado', { pontos: 1, valor: '0,01 €' })).toBe(
      '1 punto canjeado por 0,01 €.',
    );
  });
});
