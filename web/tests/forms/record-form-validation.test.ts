import { describe, expect, it } from 'vitest';
import type { RecordField } from '../../ui/core/forms/record-form-types';
import { initialValues, validateRecord } from '../../ui/core/forms/record-form-validation';
import { readTypedNumber } from '../../ui/core/forms/typed-number';

describe('reading a typed number', () => {
  it.each([
    ['28,90', 28.9],
    ['28.90', 28.9],
    [' 7,6 ', 7.6],
    ['0', 0],
    ['-5', -5],
    ['1.234,56', Number.NaN],
    ['1,2,3', Number.NaN],
    ['abc', Number.NaN],
    ['', Number.NaN],
    ['   ', Number.NaN],
    ['Infinity', Number.NaN],
  ])('%j reads as %s', (text, expected) => {
    expect(readTypedNumber(text)).toBe(expected);
  });
});

const price: RecordField = {
  name: 'price',
  label: 'Preço',
  type: 'number',
  required: true,
  min: 0,
};
const prep: RecordField = { name: 'prepTime', label: 'Preparo', type: 'number', min: 0 };
const name: RecordField = { name: 'name', label: 'Nome', required: true };

describe('checking a record before it is sent', () => {
  it.each([
    ['a valid record', { name: 'X-Bacon', price: '28,90', prepTime: '' }, {}],
    [
      'a name of only spaces',
      { name: '   ', price: '1', prepTime: '' },
      { name: 'Campo obrigatório' },
    ],
    [
      'an empty required number',
      { name: 'a', price: ' ', prepTime: '' },
      { price: 'Campo obrigatório' },
    ],
    [
      'a price with a thousands dot',
      { name: 'a', price: '1.234,56', prepTime: '' },
      { price: 'Informe um número' },
    ],
    ['a negative price', { name: 'a', price: '-1', prepTime: '' }, { price: 'Mínimo 0' }],
    [
      'text in an optional number',
      { name: 'a', price: '1', prepTime: 'abc' },
      { prepTime: 'Informe um número' },
    ],
    ['a price at its minimum', { name: 'a', price: '0', prepTime: '0' }, {}],
  ])('%s', (_case, values, expected) => {
    expect(validateRecord([name, price, prep], values)).toEqual(expected);
  });

  it('starts each field from its default, a select from its first option, else empty', () => {
    const fields: RecordField[] = [
      { name: 'emoji', label: 'Emoji', defaultValue: '🍽️' },
      { name: 'item', label: 'Insumo', type: 'select', options: [{ value: 'Pão', label: 'Pão' }] },
      { name: 'empty', label: 'Vazio', type: 'select', options: [] },
      name,
    ];
    expect(initialValues(fields)).toEqual({ emoji: '🍽️', item: 'Pão', empty: '', name: '' });
  });
});
