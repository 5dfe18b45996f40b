import { describe, expect, it } from 'vitest';
import { draftTotals } from '../../ui/operations/marketplace/draft-totals';
import { parseMarketplaceItems } from '../../ui/operations/marketplace/parse-items';

describe('reading the typed marketplace items', () => {
  it.each([
    ['2x Pizza Calabresa 37,90', [{ name: 'Pizza Calabresa', quantity: 2, unit_price: 37.9 }]],
    ['Refrigerante 600', [{ name: 'Refrigerante 600', quantity: 1, unit_price: 0 }]],
    ['3 Coxinha R$ 4', [{ name: 'Coxinha', quantity: 3, unit_price: 4 }]],
    ['Batata frita — 12,00', [{ name: 'Batata frita', quantity: 1, unit_price: 12 }]],
    ['2 × Suco 9.50', [{ name: 'Suco', quantity: 2, unit_price: 9.5 }]],
    ['1X Combo R$1.234,50', [{ name: 'Combo', quantity: 1, unit_price: 1234.5 }]],
    ['0 Esfiha 3,00', [{ name: '0 Esfiha', quantity: 1, unit_price: 3 }]],
    ['12345 Pastel', [{ name: '12345 Pastel', quantity: 1, unit_price: 0 }]],
    ['Água -2,00', [{ name: 'Água', quantity: 1, unit_price: 0 }]],
    ['10', []],
    ['12,00', []],
    ['2x R$ 5,00', []],
    ['  \n\n   ', []],
  ])('%j gives %j', (text, items) => {
    expect(parseMarketplaceItems(text)).toEqual(items);
  });

  it('reads one item per line, with or without carriage returns', () => {
    expect(parseMarketplaceItems('2x Pizza Calabresa 37,90\r\n\r\n1x Suco Natural 9,50\n')).toEqual(
      [
        { name: 'Pizza Calabresa', quantity: 2, unit_price: 37.9 },
        { name: 'Suco Natural', quantity: 1, unit_price: 9.5 },
      ],
    );
  });
});

describe('totals of a marketplace draft', () => {
  const items = parseMarketplaceItems('2x Pizza Calabresa 37,90\n1x Suco Natural 9,50');

  it.each([
    [{ fee: '5,00', discount: '2,00', totalPaid: '' }, 85.3, 88.3, 88.3, null],
    [{ fee: '5,00', discount: '2,00', totalPaid: '80,00' }, 85.3, 88.3, 80, 8.3],
    [{ fee: '5.50', discount: '', totalPaid: '' }, 85.3, 90.8, 90.8, null],
    [{ fee: '', discount: '', totalPaid: '85,30' }, 85.3, 85.3, 85.3, null],
    [{ fee: '', discount: '', totalPaid: '85,31' }, 85.3, 85.3, 85.31, 0.01],
  ])('%j: items %d, computed %d, sent %d, difference %j', (texts, sum, computed, sent, gap) => {
    const totals = draftTotals(items, texts);
    expect(totals.items).toBe(sum);
    expect(totals.computed).toBe(computed);
    expect(totals.total).toBe(sent);
    expect(totals.difference).toBe(gap);
  });

  it('rounds the items to the cent', () => {
    const thirds = [{ name: 'Bala', quantity: 3, unit_price: 0.1 }];
    expect(draftTotals(thirds, { fee: '', discount: '', totalPaid: '' }).items).toBe(0.3);
  });
});
