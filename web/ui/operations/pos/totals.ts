import type { DeliveryArea } from '../../core/shell/service-records';

export interface CartLine {
  id: string;
  name: string;
  price: number;
  quantity: number;
  emoji?: string;
}

export interface PosTotals {
  subtotal: number;
  serviceFee: number;
  deliveryFee: number;
  total: number;
}

/** Neighbourhood names compare without accents, surrounding spaces or case. */
export function comparableName(name: string): string {
  return name
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/gu, '')
    .trim()
    .toLowerCase();
}

export function findArea(areas: readonly DeliveryArea[], bairro: string): DeliveryArea | undefined {
  if (bairro.trim() === '') return undefined;
  const wanted = comparableName(bairro);
  return areas.find((area) => comparableName(area.name) === wanted);
}

/**
 * The figures the point of sale shows while an order is built. The backend
 * prices the order again from its own menu; these serve the screen and the
 * placeholder of a queued order.
 */
export function posTotals(input: {
  lines: readonly CartLine[];
  channel: string;
  serviceRate: number;
  areas: readonly DeliveryArea[];
  bairro: string;
}): PosTotals {
  const subtotal = input.lines.reduce((sum, line) => sum + line.price * line.quantity, 0);
  const serviceFee = input.channel === 'Mesa' ? (subtotal * input.serviceRate) / 100 : 0;
  const area = input.channel === 'Delivery' ? findArea(input.areas, input.bairro) : undefined;
  const deliveryFee = area?.active ? area.fee : 0;
  return { subtotal, serviceFee, deliveryFee, total: subtotal + serviceFee + deliveryFee };
}
