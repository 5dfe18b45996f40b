import { afterEach, describe, expect, it } from 'vitest';
import { definirIdioma } from '../../ui/core/i18n/language-state';
import type { LanguageCode } from '../../ui/core/i18n/languages';
import { t, tChave, translate } from '../../ui/core/i18n/translate';

afterEach(() => definirIdioma('pt-BR'));

describe('text lookup', () => {
  it.each<[string, LanguageCode, number, string]>([
    ['salao.livres', 'pt-BR', 1, '1 livre'],
    ['salao.livres', 'pt-BR', 3, '3 livres'],
    ['salao.livres', 'en', 1, '1 free'],
    ['salao.livres', 'en', 3, '3 free'],
    ['salao.livres', 'es', 1, '1 libre'],
    ['salao.livres', 'es', 3, '3 libres'],
    ['kds.itensDeOutros', 'pt-BR', 1, '1 item de outro setor'],
    ['kds.itensDeOutros', 'pt-BR', 2, '2 itens de outros setores'],
    ['kds.itensDeOutros', 'en', 1, '1 item from another station'],
    ['kds.itensDeOutros', 'es', 4, '4 artículos de otros sectores'],
    ['estoque.pedemAtencao', 'pt-BR', 1, '1 item pede atenção'],
    ['estoque.pedemAtencao', 'en', 1200, '1,200 items need attention'],
  ])('%s in %s with n = %i reads "%s"', (key, language, n, expected) => {
    expect(translate(language, key, { n })).toBe(expected);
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
