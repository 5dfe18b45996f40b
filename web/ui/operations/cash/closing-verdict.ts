export type VerdictTone = 'sucesso' | 'aviso';

/**
 * How a closed drawer reads: it balanced ("bateu", success colours), or it
 * had money over or short (warning colours) by the absolute difference.
 */
export function closingVerdict(diferenca: number): {
  kind: 'bateu' | 'sobra' | 'falta';
  amount: number;
  tone: VerdictTone;
} {
  const cents = Math.round(diferenca * 100);
  if (cents === 0) return { kind: 'bateu', amount: 0, tone: 'sucesso' };
  return { kind: cents > 0 ? 'sobra' : 'falta', amount: Math.abs(cents) / 100, tone: 'aviso' };
}
