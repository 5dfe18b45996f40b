import { describe, expect, it } from 'vitest';
import type { DiningTable } from '../../ui/core/shell/records';
import { moveFields } from '../../ui/operations/tables/table-forms';

const table = (number: number, status: string, total = 0): DiningTable => ({
  id: `t${number}`,
  number,
  status,
  guests: status === 'Livre' ? 0 : 2,
  total,
  recebido: 0,
});

// Amounts carry the no-break space the currency format puts after "R$".
describe('where a tab may be moved', () => {
  const origin = table(3, 'Ocupada', 60);
  const room = [
    table(1, 'Livre'),
    origin,
    table(5, 'Reservada'),
    table(7, 'Ocupada', 40),
    table(12, 'Livre'),
  ];

  it('offers every other table but reserved ones, an occupied one as a join', () => {
    const [field] = moveFields(origin, room);
    expect(field?.options).toEqual([
      { value: '1', label: '1 · livre' },
      { value: '7', label: '7 · ocupada, R$\u00a040,00 — as contas se juntam' },
      { value: '12', label: '12 · livre' },
    ]);
    expect(field?.hint).toBe('Vão junto R$\u00a060,00 em pedidos abertos.');
  });

  it('keeps the chosen value when the chosen table fills up while the dialog is open', () => {
    const before = moveFields(origin, room)[0]?.options?.find((option) => option.value === '12');
    const filled = room.map((item) => (item.number === 12 ? table(12, 'Ocupada', 25) : item));
    const after = moveFields(origin, filled)[0]?.options?.find((option) => option.value === '12');
    expect([before?.value, after?.value]).toEqual(['12', '12']);
    expect(after?.label).toBe('12 · ocupada, R$\u00a025,00 — as contas se juntam');
  });
});
