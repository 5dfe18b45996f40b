export const PAYMENT_METHODS = [
  'Dinheiro',
  'Cartão de débito',
  'Cartão de crédito',
  'Pix',
  'Vale-refeição',
] as const;

export const PAYMENT_STATUS_LABELS: Record<string, string> = {
  pending: 'A receber',
  paid: 'Pago',
  refunded: 'Devolvido',
};

const ORIGIN_NAMES: Record<string, string> = {
  ifood: 'iFood',
  '99food': '99Food',
  keeta: 'Keeta',
  rappi: 'Rappi',
  ubereats: 'Uber Eats',
};

/** A marketplace's display name; an unknown key is shown as it is, no origin is "Da casa". */
export function originName(origem: string | undefined): string {
  if (!origem) return 'Da casa';
  return ORIGIN_NAMES[origem] ?? origem;
}
