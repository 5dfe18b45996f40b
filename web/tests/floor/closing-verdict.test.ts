import { describe, expect, it } from 'vitest';
import { closingVerdict } from '../../ui/operations/cash/closing-verdict';

describe('the result of a closed drawer', () => {
  it.each([
    [0, { kind: 'bateu', amount: 0, tone: 'sucesso' }],
    [0.001, { kind: 'bateu', amount: 0, tone: 'sucesso' }],
    [-10, { kind: 'falta', amount: 10, tone: 'aviso' }],
    [2.5, { kind: 'sobra', amount: 2.5, tone: 'aviso' }],
    [-0.01, { kind: 'falta', amount: 0.01, tone: 'aviso' }],
  ])('a difference of %d reads %j', (diferenca, verdict) => {
    expect(closingVerdict(diferenca)).toEqual(verdict);
  });
});
