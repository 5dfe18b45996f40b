// What the tracking page shows for an order: pure rules, kept apart from the
// page so they can be tested without a browser.

import type { LanguageCode } from '../ui/core/i18n/languages';
import { TRACKING_TEXTS } from './tracking-texts';

export const CODE_LENGTH = 12;
export const REFRESH_MS = 10_000;

export interface TrackingReply {
  numero: number | string;
  loja: string;
  canal: string;
  situacao: string;
  itens: { quantidade: number; nome: string }[];
  total: number | null;
  codigo?: string;
}

// The steps of each track, by status key. "out_for_delivery" exists only on
// the delivery track: at the counter a ready order is simply picked up.
type StepStatus = 'new' | 'preparing' | 'ready' | 'out_for_delivery' | 'delivered';
const COUNTER_PATH: readonly StepStatus[] = ['new', 'preparing', 'ready', 'delivered'];
const DELIVERY_PATH: readonly StepStatus[] = [
  'new',
  'preparing',
  'ready',
  'out_for_delivery',
  'delivered',
];

/** The statuses the page has words for; any other reads as "outro", which names no step. */
type ShownStatus = StepStatus | 'cancelled' | 'outro';
const KNOWN_STATUSES: readonly string[] = [...DELIVERY_PATH, 'cancelled'];

function shownStatus(situacao: string): ShownStatus {
  return KNOWN_STATUSES.includes(situacao) ? (situacao as ShownStatus) : 'outro';
}

export interface OrderView {
  title: string;
  heading: string;
  storeLine: string;
  label: string;
  hint: string;
  cancelled: boolean;
  finished: boolean;
  /** The step track, absent for a cancelled order. */
  steps: { name: string; done: boolean }[] | null;
  items: string[];
  /** The total in reais, formatted for the language. */
  total: string;
}

export function normaliseCode(typed: string | null): string {
  return (typed ?? '').trim().toUpperCase();
}

export function isWellFormedCode(code: string): boolean {
  return code.length === CODE_LENGTH;
}

export function orderView(reply: TrackingReply, language: LanguageCode): OrderView {
  const texts = TRACKING_TEXTS[language];
  // An unknown status must never read "Recebido": an order already on its way
  // would tell the customer the kitchen had only just heard of it.
  const status = shownStatus(reply.situacao);
  const onDeliveryPath = reply.canal === 'delivery' || reply.situacao === 'out_for_delivery';
  const path = onDeliveryPath ? DELIVERY_PATH : COUNTER_PATH;
  const cancelled = status === 'cancelled';
  // The count comes from the track itself: the status is one of its steps.
  const done = path.findIndex((step) => step === status) + 1;
  const heading = texts.pedido.replace('{numero}', String(reply.numero));
  const label = texts[`status.${status}`];
  return {
    title: `${heading} · ${label}`,
    heading,
    storeLine: `${reply.loja} · ${texts[reply.canal === 'delivery' ? 'canal.delivery' : 'canal.balcao']}`,
    label,
    hint:
      status === 'ready' && onDeliveryPath
        ? texts['status.ready.dicaEntrega']
        : texts[`status.${status}.dica`],
    cancelled,
    finished: cancelled || status === 'delivered',
    steps: cancelled
      ? null
      : path.map((step, index) => ({
          name: texts[`status.${step}`],
          done: index < done,
        })),
    items: (reply.itens ?? []).map((item) => `${item.quantidade}x ${item.nome}`),
    total: formatReais(Number(reply.total ?? 0) || 0, language),
  };
}

/**
 * An amount in Brazilian reais, written the reader's way: the language
 * moves the symbol and the separators, never the currency. The narrow symbol
 * keeps "R$" where Spanish would write "BRL".
 */
export function formatReais(value: number, language: LanguageCode): string {
  return new Intl.NumberFormat(language, {
    style: 'currency',
    currency: 'BRL',
    currencyDisplay: 'narrowSymbol',
  }).format(value);
}
