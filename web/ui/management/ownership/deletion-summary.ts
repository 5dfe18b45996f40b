import type { MessageKey } from '../../core/i18n';

/** The counts a store's closing would delete, in the order shown to the owner, with their words. */
const SUMMARY_LABELS: readonly [field: string, label: MessageKey][] = [
  ['pedidos', 'perigo.resumo.pedidos'],
  ['produtos', 'perigo.resumo.produtos'],
  ['insumos', 'perigo.resumo.insumos'],
  ['clientes', 'perigo.resumo.clientes'],
  ['mesas', 'perigo.resumo.mesas'],
  ['membros', 'perigo.resumo.membros'],
  ['eventos_de_auditoria', 'perigo.resumo.eventos'],
];

export interface DeletionSummary {
  nome: string | null;
  lines: { count: number; label: MessageKey }[];
}

export function deletionSummaryFrom(data: unknown): DeletionSummary | null {
  if (typeof data !== 'object' || data === null) return null;
  const row = data as Record<string, unknown>;
  const nome = typeof row.nome === 'string' && row.nome.trim() !== '' ? row.nome : null;
  const lines = SUMMARY_LABELS.flatMap(([key, label]) => {
    const count = Number(row[key]);
    return Number.isFinite(count) && count > 0 ? [{ count, label }] : [];
  });
  return { nome, lines };
}

export interface TransferCandidate {
  userId: string;
  nome: string;
  email: string;
}

export function candidateFrom(row: Record<string, unknown>): TransferCandidate {
  const text = (value: unknown) => (typeof value === 'string' ? value : '');
  return { userId: text(row.user_id), nome: text(row.nome).trim(), email: text(row.email) };
}

/** "Name — e-mail", or the e-mail alone for someone without a name. */
export function candidateLabel(candidate: TransferCandidate): string {
  return candidate.nome ? `${candidate.nome} — ${candidate.email}` : candidate.email;
}
