import type { OrderStatus, OrderStatusKey } from '../../core/shell/vocabulary';
import { ORDER_STATUS_LABELS } from '../../core/shell/vocabulary';
import { t, type MessageKey } from '../../core/i18n';

export type Tone = 'info' | 'aviso' | 'sucesso' | 'destaque' | 'neutro' | 'perigo';

interface StatusStep {
  tone: Tone;
  /** Advance button label and next status; Delivery differs only at "Pronto". */
  advance?: { label: MessageKey; next: OrderStatus };
  advanceDelivery?: { label: MessageKey; next: OrderStatus };
}

const STEPS: Record<OrderStatus, StatusStep> = {
  Novo: { tone: 'info', advance: { label: 'fluxo.preparar', next: 'Preparando' } },
  Preparando: { tone: 'aviso', advance: { label: 'fluxo.pronto', next: 'Pronto' } },
  Pronto: {
    tone: 'sucesso',
    advance: { label: 'fluxo.entregue', next: 'Entregue' },
    advanceDelivery: { label: 'fluxo.saiu', next: 'Saiu para entrega' },
  },
  'Saiu para entrega': {
    tone: 'destaque',
    advance: { label: 'fluxo.entregue', next: 'Entregue' },
  },
  Entregue: { tone: 'neutro' },
  Cancelado: { tone: 'perigo' },
};

function step(status: OrderStatus, channel: string) {
  const entry = STEPS[status];
  return channel === 'Delivery' && entry.advanceDelivery ? entry.advanceDelivery : entry.advance;
}

/** The status an advance moves to; a final status stays where it is. */
export function nextStatus(status: OrderStatus, channel: string): OrderStatus {
  return step(status, channel)?.next ?? status;
}

/** The advance button's text, or null for a final status. */
export function advanceLabel(status: OrderStatus, channel: string): string | null {
  const label = STEPS[status].advance ? step(status, channel)?.label : undefined;
  return label ? t(label) : null;
}

export function statusTone(status: OrderStatus): Tone {
  return STEPS[status].tone;
}

export function statusKeyOf(label: string): OrderStatusKey | undefined {
  return (Object.keys(ORDER_STATUS_LABELS) as OrderStatusKey[]).find(
    (key) => ORDER_STATUS_LABELS[key] === label,
  );
}

export const CHANNEL_KEYS: Record<string, 'table' | 'counter' | 'delivery'> = {
  Mesa: 'table',
  Balcão: 'counter',
  Delivery: 'delivery',
};
