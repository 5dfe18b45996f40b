import { describe, expect, it } from 'vitest';
import { loadedOrder } from '../../../tests/operations/order-fixture';
import { productRecord } from '../../../tests/support/product-record';
import { ageMinutes, ageTone, expectedMinutes } from './ticket-age';

const products = [
  productRecord('burger', { prepTime: 15 }),
  productRecord('juice', { prepTime: 5 }),
  productRecord('water', { prepTime: 0 }),
];
const line = (productId: string | null) => ({ name: 'x', quantity: 1, productId });

describe('ticket age against the preparation time', () => {
  it.each([
    ['the slowest product sets the time', ['burger', 'juice'], 15],
    ['products without a time do not count', ['water', 'juice'], 5],
    ['no product with a time gives none', ['water', null], null],
    ['a product no longer on the menu gives none', ['gone'], null],
  ])('%s', (_, ids, expected) => {
    const order = loadedOrder('#1', { lines: ids.map(line) });
    expect(expectedMinutes(order, products)).toBe(expected);
  });

  it.each([
    [0, 10, 'em-dia'],
    [7, 10, 'em-dia'],
    [8, 10, 'quase'],
    [10, 10, 'atrasado'],
    [45, 10, 'atrasado'],
    [45, null, 'sem-previsao'],
  ] as const)('%i min of %s expected reads %s', (age, expected, tone) => {
    expect(ageTone(age, expected)).toBe(tone);
  });

  it('counts whole minutes, and never below zero when the clocks disagree', () => {
    const order = loadedOrder('#1', { createdAtISO: '2026-03-14T18:00:00.000Z' });
    const at = (time: string) => ageMinutes(order, Date.parse(time));
    expect(at('2026-03-14T18:09:59.000Z')).toBe(9);
    expect(at('2026-03-14T17:58:00.000Z')).toBe(0);
    expect(ageMinutes(loadedOrder('#2', { createdAtISO: '' }), Date.now())).toBe(0);
  });
});
