import { describe, expect, it } from 'vitest';
import { pageLanguage } from '../../acompanhar/page-language';
import { TRACKING_TEXTS } from '../../acompanhar/tracking-texts';
import { LANGUAGES } from '../../ui/core/i18n/languages';

const languages = LANGUAGES.map((language) => language.code);
const placeholders = (text: string) => [...text.matchAll(/\{\w+\}/gu)].map((match) => match[0]);

describe("the tracking page's texts", () => {
  it.each(languages)('%s has the same keys as pt-BR, none empty, same placeholders', (code) => {
    const reference = TRACKING_TEXTS['pt-BR'];
    const texts = TRACKING_TEXTS[code];
    expect(Object.keys(texts).sort()).toEqual(Object.keys(reference).sort());
    for (const [key, text] of Object.entries(texts)) {
      expect(text.trim(), `${code} ${key}`).not.toBe('');
      expect(placeholders(text), `${code} ${key}`).toEqual(
        placeholders(reference[key as keyof typeof reference]),
      );
    }
  });

  it('keeps the form and notices in the Portuguese customers already read', () => {
    expect(TRACKING_TEXTS['pt-BR']).toMatchObject({
      titulo: 'Acompanhar pedido',
      instrucao: 'Digite o código que está no seu comprovante.',
      'campo.exemplo': 'Código de 12 letras',
      ver: 'Ver',
      'aviso.tamanho': 'O código tem 12 letras e números.',
      'aviso.naoEncontrado': 'Não encontramos esse pedido. Confira o código com a loja.',
      'aviso.falhou': 'Não foi possível consultar agora. Tente de novo em instantes.',
      encerrado: 'Pedido encerrado',
      atualizaSozinha: 'Esta página se atualiza sozinha',
    });
  });
});

describe("choosing the tracking page's language", () => {
  it.each<[string, string[], string]>([
    ['?c=ABCD2345EFGH&lang=es', ['en-US'], 'es'],
    ['?lang=en&c=ABCD2345EFGH', ['pt-BR'], 'en'],
    ['?c=ABCD2345EFGH&lang=pt-BR', ['es-AR', 'en'], 'pt-BR'],
    ['?c=ABCD2345EFGH&lang=fr', ['en-GB'], 'en'],
    ['?lang=EN', ['de'], 'pt-BR'],
    ['?c=ABCD2345EFGH', ['en-US', 'es'], 'en'],
    ['?c=ABCD2345EFGH', ['fr-FR', 'es-MX'], 'es'],
    ['?c=ABCD2345EFGH', ['pt-PT'], 'pt-BR'],
    ['?c=ABCD2345EFGH', ['de', 'ja'], 'pt-BR'],
    ['', [], 'pt-BR'],
  ])('address %j with phone languages %j reads %s', (search, preferred, expected) => {
    expect(pageLanguage(search, preferred)).toBe(expected);
  });
});
