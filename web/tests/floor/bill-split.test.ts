import { describe, expect, it } from 'vitest';
import { afterPayment, peopleFrom, splitBill } from '../../ui/operations/tables/bill-split';

describe('splitting a bill among people', () => {
  it.each([
    [100, 3, [33.34, 33.33, 33.33]],
    [100, 1, [100]],
    [0.05, 3, [0.02, 0.02, 0.01]],
    [0.01, 2, [0.01, 0]],
    [87.3, 4, [21.83, 21.83, 21.82, 21.82]],
    [33.33, 2, [16.67, 16.66]],
    [10, 0, []],
    [10, -2, []],
  ])('%d among %d gives %j', (amount, people, shares) => {
    expect(splitBill(amount, people)).toEqual(shares);
  });

  it('always adds up to the amount to the cent, larger shares first', () => {
    for (const [amount, people] of [
      [123.45, 7],
      [0.07, 5],
      [999.99, 13],
    ] as const) {
      const shares = splitBill(amount, people);
      const cents = shares.map((share) => Math.round(share * 100));
      expect(cents.reduce((sum, share) => sum + share, 0)).toBe(Math.round(amount * 100));
      expect([...cents].sort((a, b) => b - a)).toEqual(cents);
    }
  });
});

describe('the bill dialog after each payment', () => {
  it('proposes the next share of what is left among one person fewer', () => {
    // Three people share R$ 100,00: 33,34 first, then 33,33 for two, then 33,33 for one.
    const first = splitBill(100, 3)[0];
    expect(first).toBe(33.34);
    const second = afterPayment(100 - 33.34, 3);
    expect(second).toEqual({ people: 2, amount: '33.33' });
    const third = afterPayment(33.33, second.people);
    expect(third).toEqual({ people: 1, amount: '33.33' });
  });

  it.each([
    [0, 3, { people: 2, amount: '' }],
    [-1, 1, { people: 1, amount: '' }],
    [40, 1, { people: 1, amount: '40.00' }],
  ])('with %d left among %d it proposes %j', (restante, people, expected) => {
    expect(afterPayment(restante, people)).toEqual(expected);
  });

  it.each([
    ['3', 3],
    ['2.6', 3],
    ['', 1],
    ['0', 1],
    ['-4', 1],
    ['abc', 1],
  ])('the people field %j counts as %d', (typed, people) => {
    expect(peopleFrom(typed)).toBe(people);
  });
});
