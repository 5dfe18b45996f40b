// What the tracking page shows for an order: pure rules, kept apart from the
// page so they can be tested without a browser.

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

interface StatusText {
  label: string;
  hint: string;
  deliveryHint?: string;
}

const STATUS_TEXTS: Record<string, StatusText> = {
  new: { label: 'Recebido', hint: 'A cozinha já foi avisada.' },
  preparing: { label: 'Em preparo', hint: 'Seu pedido está sendo feito agora.' },
  ready: {
    label: 'Pronto',
    hint: 'Pode retirar no balcão.',
    deliveryHint: 'Já vai sair para entrega.',
  },
  out_for_delivery: { label: 'Saiu para entrega', hint: 'Está a caminho do seu endereço.' },
  delivered: { label: 'Entregue', hint: 'Bom apetite!' },
  cancelled: { label: 'Cancelado', hint: 'Procure a loja para saber o motivo.' },
};

// An unknown status must never read "Recebido": an order already on its way
// would tell the customer the kitchen had only just heard of it.
const UNKNOWN_STATUS: StatusText = {
  label: 'Em andamento',
  hint: 'Fale com a loja se precisar de detalhes.',
};

const COUNTER_PATH = ['Recebido', 'Em preparo', 'Pronto', 'Entregue'];
const DELIVERY_PATH = ['Recebido', 'Em preparo', 'Pronto', 'Saiu para entrega', 'Entregue'];

export const MESSAGES = {
  badLength: 'O código tem 12 letras e números.',
  notFound: 'Não encontramos esse pedido. Confira o código com a loja.',
  failed: 'Não foi possível consultar agora. Tente de novo em instantes.',
};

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
  total: number;
}

export function normaliseCode(typed: string | null): string {
  return (typed ?? '').trim().toUpperCase();
}

export function isWellFormedCode(code: string): boolean {
  return code.length === CODE_LENGTH;
}

export function orderView(reply: TrackingReply): OrderView {
  const texts = STATUS_TEXTS[reply.situacao] ?? UNKNOWN_STATUS;
  const onDeliveryPath = reply.canal === 'delivery' || reply.situacao === 'out_for_delivery';
  const path = onDeliveryPath ? DELIVERY_PATH : COUNTER_PATH;
  const cancelled = reply.situacao === 'cancelled';
  // The count comes from the track itself: the label is one of its steps.
  const done = path.indexOf(texts.label) + 1;
  return {
    title: `Pedido #${reply.numero} · ${texts.label}`,
    heading: `Pedido #${reply.numero}`,
    storeLine: `${reply.loja} · ${reply.canal === 'delivery' ? 'Delivery' : 'Balcão'}`,
    label: texts.label,
    hint: onDeliveryPath && texts.deliveryHint ? texts.deliveryHint : texts.hint,
    cancelled,
    finished: cancelled || reply.situacao === 'delivered',
    steps: cancelled ? null : path.map((name, index) => ({ name, done: index < done })),
    items: (reply.itens ?? []).map((item) => `${item.quantidade}x ${item.nome}`),
    total: Number(reply.total ?? 0) || 0,
  };
}

const reais = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' });

export function formatReais(value: number): string {
  return reais.format(value);
}
