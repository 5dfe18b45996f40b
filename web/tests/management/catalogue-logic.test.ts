import { productsFound } from '../../ui/operations/pos/product-search';
import { describe, expect, it } from 'vitest';
import type { Product } from '../../ui/core/shell/records';
import { BUILT_IN_CATEGORIES, categoryTone } from '../../ui/management/catalogue/category-tones';
import {
  effectiveCost,
  marginText,
  productMargin,
} from '../../ui/management/catalogue/product-cost';
import { productEmoji, productFromForm } from '../../ui/management/catalogue/product-data';
import {
  categoryChips,
  categorySuggestions,
  stationSuggestions,
} from '../../ui/management/catalogue/product-filter';
import { productRecord } from '../support/product-record';

const product = (change: Partial<Product> = {}) =>
  productRecord('p', { description: 'Pão, carne e bacon', ...change });

const form = (change: Record<string, string>) => ({
  name: ' X-Bacon ',
  category: '',
  emoji: '🍽️',
  price: '28,90',
  prepTime: '15',
  costPrice: '',
  sku: '',
  barcode: '',
  setor: '',
  description: '',
  ...change,
});

describe('product form values to product data', () => {
  it.each([
    ['an empty category becomes Outros', { category: '  ' }, { category: 'Outros' }],
    ['a typed category is trimmed', { category: ' Pizzas ' }, { category: 'Pizzas' }],
    ['a price with a decimal comma', { price: '28,90' }, { price: 28.9 }],
    ['a price with a decimal point', { price: '28.90' }, { price: 28.9 }],
    ['a prep time of 0 becomes 10', { prepTime: '0' }, { prepTime: 10 }],
    ['an empty prep time becomes 10', { prepTime: '' }, { prepTime: 10 }],
    ['a prep time of 7,6 rounds to 8', { prepTime: '7,6' }, { prepTime: 8 }],
    ['an empty cost is none', { costPrice: ' ' }, { costPrice: null }],
    ['a typed cost', { costPrice: '9,5' }, { costPrice: 9.5 }],
    [
      'empty optional texts are none',
      { sku: ' ', barcode: '', setor: '  ' },
      { sku: null, barcode: null, setor: null },
    ],
    ['a station is trimmed', { setor: ' Chapa ' }, { setor: 'Chapa' }],
    ['the name is trimmed', {}, { name: 'X-Bacon' }],
  ])('%s', (_case, change, expected) => {
    expect(productFromForm(form(change))).toMatchObject(expected);
  });
});

describe('the emoji of a product', () => {
  it.each([
    ['', '🍽️'],
    ['   ', '🍽️'],
    ['🍕', '🍕'],
    [' 🍕🍔 ', '🍕'],
    ['👨‍🍳 chef', '👨‍🍳'],
    ['🇧🇷🇵🇹', '🇧🇷'],
    ['👍🏽👍', '👍🏽'],
    ['abc', 'a'],
  ])('%j keeps %j', (typed, kept) => {
    expect(productEmoji(typed)).toBe(kept);
  });
});

describe('effective cost and margin', () => {
  it.each([
    [
      'a full sheet wins over a typed cost',
      { ingredientes: 2, custoCalculado: 12, costPrice: 20 },
      12,
      'ficha',
    ],
    [
      'a sheet with a line without cost gives none',
      { ingredientes: 2, ingredientesSemCusto: 1, custoCalculado: 5, costPrice: 20 },
      null,
      'incompleta',
    ],
    ['no sheet: the typed cost', { costPrice: 7.5 }, 7.5, 'digitado'],
    [
      'a sheet the backend did not cost falls back to the typed cost',
      { ingredientes: 1, costPrice: 3 },
      3,
      'digitado',
    ],
    ['nothing at all', {}, null, 'ausente'],
  ])('%s', (_case, change, value, origin) => {
    expect(effectiveCost(product(change))).toEqual({ value, origin });
  });

  it.each([
    ['30 sold, 12 cost', { price: 30, costPrice: 12 }, '60%', 18],
    ['a loss', { price: 10, costPrice: 12.5 }, '-25%', -2.5],
    ['price 0 has no margin even with a cost', { price: 0, costPrice: 5 }, '—', null],
    ['no cost, no margin', { price: 30 }, '—', null],
    [
      'an incomplete sheet, no margin',
      { price: 30, costPrice: 5, ingredientes: 1, ingredientesSemCusto: 1 },
      '—',
      null,
    ],
    ['rounds to whole percent', { price: 3, costPrice: 1 }, '67%', 2],
  ])('%s', (_case, change, text, lucro) => {
    const margin = productMargin(product(change));
    expect(marginText(margin)).toBe(text);
    expect(margin?.lucro ?? null).toBe(lucro);
  });
});

describe('menu list filter and suggestions', () => {
  const menu = [
    product({
      id: '1',
      name: 'Pizza Margherita',
      category: 'Pizzas',
      description: 'Molho e manjericão',
      setor: 'Forno',
    }),
    product({ id: '2', name: 'Açaí', category: 'Sobremesas', description: '', setor: ' bar ' }),
    product({ id: '3', name: 'Suco', category: 'Bebidas', description: 'Laranja', setor: 'bar' }),
    product({ id: '4', name: 'Calabresa', category: 'Pizzas', description: '', setor: null }),
  ];
  it.each([
    ['', 'Todos', ['1', '2', '3', '4']],
    ['', 'Pizzas', ['1', '4']],
    // The category counts as text too: every pizza is found by "pizza".
    ['  PIZZA ', 'Todos', ['1', '4']],
    ['manjericao molho', 'Todos', ['1']],
    ['laranja', 'Pizzas', []],
    ['acai', 'Todos', ['2']],
    ['AÇAÍ', 'Todos', ['2']],
  ])('the menu searched for %j with chip %s lists %j', (search, chip, ids) => {
    expect(productsFound(menu, search, chip).map((item) => item.id)).toEqual(ids);
  });

  it('offers chips in order of first appearance and categories sorted, then the built-in ones', () => {
    expect(categoryChips(menu)).toEqual(['Todos', 'Pizzas', 'Sobremesas', 'Bebidas']);
    expect(
      categorySuggestions([...menu, product({ category: 'Outros' })], BUILT_IN_CATEGORIES),
    ).toEqual([
      'Bebidas',
      'Outros',
      'Pizzas',
      'Sobremesas',
      'Lanches',
      'Porções',
      'Combos',
      'Pratos',
    ]);
    expect(stationSuggestions(menu)).toEqual(['bar', 'Forno']);
  });

  it.each([
    ['Lanches', 'aviso'],
    ['Porções', 'aviso'],
    ['Combos', 'marca'],
    ['Pizzas', 'perigo'],
    ['Bebidas', 'info'],
    ['Sobremesas', 'doce'],
    ['Pratos', 'sucesso'],
    ['Outros', 'neutro'],
    ['pizzas', 'neutro'],
  ])('category %s has the tone %s', (category, tone) => {
    expect(categoryTone(category)).toBe(tone);
  });
});
