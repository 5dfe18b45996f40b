import { describe, expect, it } from 'vitest';
import {
  nonNegativeAmount,
  positiveAmount,
  readAmount,
} from '../../ui/operations/cash/cash-amount';
import { readMarketplaceAmount } from '../../ui/operations/marketplace/marketplace-amount';

describe('amounts typed on the drawer and the bill', () => {
  it.each([
    ['150,5', 150.5],
    ['150.50', 150.5],
    [' 200 ', 200],
    ['0', 0],
    ['-5', -5],
    ['1.234,56', null],
    ['abc', null],
    ['', null],
    ['  ', null],
  ])('%j reads as %j', (typed, amount) => {
    expect(readAmount(typed)).toBe(amount);
  });

  it.each([
    ['0', null, 0],
    ['-5', null, null],
    ['abc', null, null],
    ['', null, null],
    ['1.234,56', null, null],
    ['10,00', 10, 10],
  ])('%j: above zero %j, zero or more %j', (typed, positive, nonNegative) => {
    expect(positiveAmount(typed)).toBe(positive);
    expect(nonNegativeAmount(typed)).toBe(nonNegative);
  });
});

describe('amounts typed in the marketplace dialog', () => {
  it.each([
    ['5.50', 5.5],
    ['5.5', 5.5],
    ['5,50', 5.5],
    ['1.234,56', 1234.56],
    ['1.500', 1500],
    ['1.234.567', 1234567],
    ['12', 12],
    ['', 0],
    ['abc', 0],
    ['-5', 0],
    ['1.2.3', 0],
  ])('%j reads as %d', (typed, amount) => {
    expect(readMarketplaceAmount(typed)).toBe(amount);
  });
});
