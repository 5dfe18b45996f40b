import type { Order } from '../../core/shell/records';
import { normalisePhone } from '../pos/phone';
import { trackingLink } from '../orders/tracking-link';

const STATUS_PHRASES: Record<string, string> = {
  Novo: 'recebemos seu pedido',
  Preparando: 'seu pedido está sendo preparado',
  Pronto: 'seu pedido está pronto',
  'Saiu para entrega': 'seu pedido saiu para entrega',
  Entregue: 'seu pedido foi entregue',
  Cancelado: 'seu pedido foi cancelado',
};

/** Store orders always offer the notice; marketplace orders only with a usable phone. */
export function offersWhatsapp(order: Order): boolean {
  return !order.origem || normalisePhone(order.customerPhone ?? '') !== null;
}

export function whatsappMessage(order: Order, tradeName: string, address?: string): string {
  const heading = `${tradeName ? `${tradeName}: ` : ''}${STATUS_PHRASES[order.status] ?? ''} (${order.id}).`;
  const link = order.trackingCode ? trackingLink(order.trackingCode, address) : null;
  return link ? `${heading}\n\nAcompanhe: ${link}` : heading;
}

/** WhatsApp's click-to-chat address; without a number WhatsApp lets the user pick the contact. */
export function whatsappAddress(order: Order, message: string): string {
  const number = normalisePhone(order.customerPhone ?? '') ?? '';
  return `https://wa.me/${number}?text=${encodeURIComponent(message)}`;
}
