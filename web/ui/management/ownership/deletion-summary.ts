/** The counts a store's closing would delete, in the order and words shown to the owner. */
const SUMMARY_LABELS: readonly [key: string, label: string][] = [
  ['pedidos', 'pedidos'],
  ['produtos', 'itens do cardápio'],
  ['insumos', 'insumos em estoque'],
  ['clientes', 'clientes'],
  ['mesas', 'mesas'],
  ['membros', 'membros da equipe'],
  ['eventos_de_auditoria', 'eventos de auditoria'],
];

export interface DeletionSummary {
  nome: string | null;
  lines: { count: number; label: string }[];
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
