import { describe, expect, it } from 'vitest';
import type { Customer } from '../../ui/core/shell/records';
import { initials } from '../../ui/core/avatar/initials';
import { customerMetrics } from '../../ui/management/customers/customer-metrics';
import {
  loyaltyExample,
  pointsToRedeem,
  ruleFromInputs,
} from '../../ui/management/customers/loyalty-rule';
import { isLowStock } from '../../ui/core/shell/notices';
import { stockLevel } from '../../ui/management/inventory/stock-level';
import { stockItemFromForm } from '../../ui/management/inventory/stock-item-data';

const stockItem = {
  id: 's',
  name: 'Pão',
  category: '',
  unit: 'un',
  quantity: 0,
  minimum: 0,
  maximum: 0,
  costPrice: 0,
  updatedAt: '',
};

describe('stock level and the low-stock rule', () => {
  it.each([
    [8, 8, true],
    [9, 8, false],
    [-2, 0, true],
    [0, 0, true],
    [0.5, 0, false],
  ])('quantity %s with minimum %s is low: %s', (quantity, minimum, low) => {
    expect(isLowStock({ ...stockItem, quantity, minimum })).toBe(low);
  });

  it.each([
    [42, 80, 53],
    [120, 80, 100],
    [0, 80, 0],
    [-5, 80, 0],
    [3, 0, 100],
    [0, 0, 0],
  ])('quantity %s against maximum %s fills %s%%', (quantity, maximum, level) => {
    expect(stockLevel({ quantity, maximum })).toBe(level);
  });

  it('reads the stock item form with decimal commas and the unit default', () => {
    expect(
      stockItemFromForm({
        name: ' Queijo ',
        category: '',
        unit: ' ',
        quantity: '2,5',
        minimum: '1',
        maximum: '',
        costPrice: '',
      }),
    ).toEqual({
      name: 'Queijo',
      category: null,
      unit: 'un',
      quantity: 2.5,
      minimum: 1,
      maximum: 0,
      costPrice: null,
    });
  });
});

describe('the points programme card', () => {
  const inputs = (pointsPerReal: string, realsPerPoint = '0,01', minimumToRedeem = '100') => ({
    pointsPerReal,
    realsPerPoint,
    minimumToRedeem,
  });

  it.each([
    ['1 point per real', inputs('1'), 100, 1],
    ['1,5 points per real', inputs('1,5'), 150, 1.5],
    ['0,29 points per real is 29 points, not 28', inputs('0,29', '0,10'), 29, 2.9],
    ['text that is not a number reads as the default', inputs('abc', 'x'), 100, 1],
    ['an empty input reads as 0', inputs('', '0,01'), 0, 0],
  ])('%s', (_case, typed, pontos, volta) => {
    const example = loyaltyExample(ruleFromInputs(true, typed));
    expect(example.gasto).toBe(100);
    expect(example.pontos).toBe(pontos);
    expect(example.volta).toBeCloseTo(volta, 10);
  });

  it.each([
    ['-5', 0],
    ['12,9', 12],
    ['', 0],
    ['abc', 0],
    ['250', 250],
  ])('a minimum typed as %j is held as %s', (typed, held) => {
    expect(ruleFromInputs(true, inputs('1', '0,01', typed)).minimumToRedeem).toBe(held);
  });

  it.each([
    ['2,7', 2],
    ['2.7', 2],
    ['50', 50],
    ['0', null],
    ['0,9', null],
    ['-3', null],
    ['abc', null],
    ['', null],
  ])('redeeming %j sends %s', (typed, points) => {
    expect(pointsToRedeem(typed)).toBe(points);
  });
});

describe('customer cards and avatars', () => {
  const customer = (name: string, orders: number, total: number): Customer => ({
    id: name,
    name,
    phone: '',
    orders,
    total,
  });

  it('counts return rate and spend over customers with orders only', () => {
    expect(
      customerMetrics([
        customer('A', 3, 90),
        customer('B', 1, 30),
        customer('C', 0, 0),
        customer('D', 2, 60),
      ]),
    ).toEqual({ count: 4, returnRate: 67, spendPerActive: 60 });
    expect(customerMetrics([customer('A', 0, 0)])).toEqual({
      count: 1,
      returnRate: 0,
      spendPerActive: 0,
    });
  });

  it.each([
    ['Maria Clara Souza', 'MC'],
    ['  ana  ', 'a'],
    ['Élio', 'É'],
    ['', ''],
  ])('%j shows %j', (name, avatar) => {
    expect(initials(name)).toBe(avatar);
  });
});
