import { ReceiptLayout } from './receipt-layout';

/** What the kitchen needs of a sent order: where it goes and what to make, never prices. */
export interface KitchenTicket {
  orderId: string;
  /** "Mesa 05", "Balcão", "Delivery". */
  place: string;
  createdAt: Date;
  items: { name: string; quantity: number; setor: string | null }[];
}

const NO_STATION = 'SEM SETOR';

/**
 * The kitchen's copy of an order: the order and its place in large print
 * terms, then the items grouped by station (stations in the order their first
 * item appears), each line "quantity x name".
 */
export function composeKitchenTicket(ticket: KitchenTicket, columns: number): string {
  const layout = new ReceiptLayout(columns);
  const stations = new Map<string, string[]>();
  for (const item of ticket.items) {
    const station = item.setor?.trim().toUpperCase() || NO_STATION;
    const lines = stations.get(station) ?? [];
    lines.push(layout.cut(`${item.quantity} x ${item.name}`));
    stations.set(station, lines);
  }
  const time = ticket.createdAt.toLocaleTimeString('pt-BR', { hour: '2-digit', minute: '2-digit' });
  const lines = [
    layout.rule('='),
    layout.centre('COZINHA'),
    layout.rule('='),
    layout.pair(`Pedido: ${ticket.orderId}`, ticket.place),
    time,
  ];
  for (const [station, items] of stations) {
    lines.push(layout.rule(), `[${station}]`, ...items);
  }
  lines.push(layout.rule('='), '', '');
  return lines.join('\n');
}
