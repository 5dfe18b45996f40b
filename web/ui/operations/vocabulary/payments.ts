import { t, tChave } from '../../core/i18n';

export const PAYMENT_METHODS = [
  'Dinheiro',
  'Cartão de débito',
  'Cartão de crédito',
  'Pix',
  'Vale-refeição',
] as const;

/** A payment method as the current language names it; the stored name stays Portuguese. */
export function paymentName(method: string): string {
  return tChave(`pagamento.${method}`);
}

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
  if (!origem) return t('kds.daCasa');
  return ORIGIN_NAMES[origem] ?? origem;
}
