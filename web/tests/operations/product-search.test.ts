import { describe, expect, it } from 'vitest';
import type { Product } from '../../ui/core/shell/records';
import { productsFound, searchWords } from '../../ui/operations/pos/product-search';

const menu = [
  ['Água mineral', 'Sem gás, 500 ml', 'Bebidas'],
  ['Café expresso', 'Grãos da casa', 'Bebidas'],
  ['Suco de laranja', 'Natural, 400 ml', 'Bebidas'],
  ['Suco Natural', 'Laranja, limão ou maracujá', 'Bebidas'],
  ['Açaí na tigela', 'Com granola', 'Sobremesas'],
  ['X-Burger', 'Pão, carne e queijo', 'Lanches'],
].map(
  ([name, description, category]) =>
    ({ id: name, name, description, category, available: true }) as Product,
);
const names = (search: string, category = 'Todos') =>
  productsFound(menu, search, category).map((product) => product.name);

describe('point-of-sale search', () => {
  it.each([
    ['agua', ['Água mineral']],
    ['CAFE', ['Café expresso']],
    ['acai', ['Açaí na tigela']],
    ['suco laranja', ['Suco de laranja', 'Suco Natural']],
    ['laranja suco', ['Suco de laranja', 'Suco Natural']],
    ['  natural   LARANJA ', ['Suco de laranja', 'Suco Natural']],
    ['sobremesas', ['Açaí na tigela']],
    ['suco uva', []],
  ])('"%s" finds %j', (search, expected) => {
    expect(names(search)).toEqual(expected);
  });

  it('an empty search lists everything of the chosen category', () => {
    expect(names('   ')).toHaveLength(menu.length);
    expect(names('', 'Lanches')).toEqual(['X-Burger']);
    expect(names('suco', 'Lanches')).toEqual([]);
  });

  it('folds accents and case in every word and drops empty ones', () => {
    expect(searchWords(' Pão  de   AÇÚCAR ')).toEqual(['pao', 'de', 'acucar']);
    expect(searchWords('')).toEqual([]);
  });
});
