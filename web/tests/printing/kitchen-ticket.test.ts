import { describe, expect, it } from 'vitest';
import { composeKitchenTicket } from '../../ui/printing/kitchen-ticket';

describe('kitchen ticket', () => {
  const ticket = {
    orderId: '#1049',
    place: 'Mesa 05',
    createdAt: new Date(2026, 11, 14, 19, 5),
    items: [
      { name: 'X-Burger', quantity: 2, setor: 'chapa' },
      { name: 'Suco de laranja natural com gelo e hortelã', quantity: 1, setor: 'Bar' },
      { name: 'Batata', quantity: 1, setor: 'Chapa' },
      { name: 'Pudim', quantity: 1, setor: null },
    ],
  };

  it('groups items by station, in the order stations first appear, and prints no price', () => {
    const text = composeKitchenTicket(ticket, 32);
    expect(text.split('\n')).toEqual([
      '='.repeat(32),
      '            COZINHA',
      '='.repeat(32),
      'Pedido: #1049            Mesa 05',
      '19:05',
      '-'.repeat(32),
      '[CHAPA]',
      '2 x X-Burger',
      '1 x Batata',
      '-'.repeat(32),
      '[BAR]',
      '1 x Suco de laranja natural com ',
      '-'.repeat(32),
      '[SEM SETOR]',
      '1 x Pudim',
      '='.repeat(32),
      '',
      '',
    ]);
    expect(text).not.toMatch(/R\$/);
  });

  it('uses the 80 mm width for rules', () => {
    expect(composeKitchenTicket(ticket, 48).split('\n')[0]).toHaveLength(48);
  });
});
