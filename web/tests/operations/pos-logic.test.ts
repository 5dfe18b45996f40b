import { describe, expect, it } from 'vitest';
import { normalisePhone, phoneHint } from '../../ui/operations/pos/phone';
import { posTotals } from '../../ui/operations/pos/totals';
import type { DeliveryArea } from '../../ui/core/shell/service-records';
import { addToCart, changeQuantity } from '../../ui/operations/pos/cart';
import type { Product } from '../../ui/core/shell/records';

const areas: DeliveryArea[] = [
  { id: 'a1', name: 'São João', fee: 7.5, minutes: 40, active: true },
  { id: 'a2', name: 'Centro', fee: 5, minutes: 0, active: false },
];
const lines = [
  { id: 'a', name: 'X-Burger', price: 12.5, quantity: 2 },
  { id: 'b', name: 'Suco', price: 3.9, quantity: 1 },
];

const OPTIONAL = 'Opcional. Sem ele, o aviso pelo WhatsApp pede para escolher o contato na hora.';

describe('point-of-sale totals', () => {
  it.each([
    ['Mesa', '', 10, { subtotal: 28.9, serviceFee: 2.89, deliveryFee: 0, total: 31.79 }],
    ['Mesa', '', 12.5, { subtotal: 28.9, serviceFee: 3.6125, deliveryFee: 0, total: 32.5125 }],
    ['Balcão', '', 10, { subtotal: 28.9, serviceFee: 0, deliveryFee: 0, total: 28.9 }],
    [
      'Delivery',
      ' sao joão ',
      10,
      { subtotal: 28.9, serviceFee: 0, deliveryFee: 7.5, total: 36.4 },
    ],
    ['Delivery', 'Centro', 10, { subtotal: 28.9, serviceFee: 0, deliveryFee: 0, total: 28.9 }],
    ['Delivery', 'Lapa', 10, { subtotal: 28.9, serviceFee: 0, deliveryFee: 0, total: 28.9 }],
    ['Mesa', 'São João', 10, { subtotal: 28.9, serviceFee: 2.89, deliveryFee: 0, total: 31.79 }],
  ])('%s to %j at %d%%', (channel, bairro, serviceRate, expected) => {
    const totals = posTotals({ lines, channel, serviceRate, areas, bairro });
    for (const [field, value] of Object.entries(expected)) {
      expect(totals[field as keyof typeof totals]).toBeCloseTo(value, 10);
    }
  });
});

describe('phone normalisation', () => {
  it.each([
    ['(11) 98765-4321', '5511987654321'],
    ['(11) 3555-0180', '551135550180'],
    ['011 98765-4321', '5511987654321'],
    ['+55 11 98765-4321', '5511987654321'],
    ['55 11 3555-0180', '551135550180'],
    ['(11) 88765-4321', null],
    ['(10) 98765-4321', null],
    ['44 11 98765-4321', null],
    ['98765-4321', null],
    ['', null],
    ['sem número', null],
  ])('%j gives %j', (typed, expected) => {
    expect(normalisePhone(typed)).toBe(expected);
  });

  it.each([
    ['', OPTIONAL],
    ['(11) 98765-4321', OPTIONAL],
    ['98765-4321', 'Faltam dígitos. Use DDD e número: (11) 98765-4321.'],
    ['55 09 98765-43210', 'DDD não reconhecido — os brasileiros começam em 11.'],
    ['(09) 8765-4321', 'DDD não reconhecido — os brasileiros começam em 11.'],
    ['(11) 88765-4321', 'Número não reconhecido. Confira antes de avisar pelo WhatsApp.'],
  ])('hint for %j', (typed, hint) => {
    expect(phoneHint(typed)).toBe(hint);
  });
});

describe('cart', () => {
  const product = { id: 'p', name: 'Pastel', price: 8, emoji: '🥟' } as Product;

  it('adds a line once and counts further taps on it', () => {
    const cart = addToCart(addToCart([], product), product);
    expect(cart).toEqual([{ id: 'p', name: 'Pastel', price: 8, quantity: 2, emoji: '🥟' }]);
  });

  it('removes a line that reaches zero', () => {
    const cart = addToCart([], product);
    expect(changeQuantity(cart, 'p', 1)[0]?.quantity).toBe(2);
    expect(changeQuantity(cart, 'p', -1)).toEqual([]);
  });
});
