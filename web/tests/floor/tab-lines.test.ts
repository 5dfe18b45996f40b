import { describe, expect, it } from 'vitest';
import { tabLines } from '../../ui/operations/tables/tab-lines';

const order = (...lines: [string, number][]) => ({
  lines: lines.map(([name, quantity]) => ({ name, quantity, productId: null })),
});

describe("a tab's lines on the bill", () => {
  it('sums each product over the joined orders, in the order it was first asked for', () => {
    expect(
      tabLines([order(['Caipirinha', 2], ['Moqueca', 1]), order(['Pastel', 3], ['Caipirinha', 1])]),
    ).toEqual([
      { name: 'Caipirinha', quantity: 3 },
      { name: 'Moqueca', quantity: 1 },
      { name: 'Pastel', quantity: 3 },
    ]);
  });
  it('is empty for a tab without orders', () => {
    expect(tabLines([])).toEqual([]);
  });
});
