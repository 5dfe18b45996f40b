import { t } from '../../core/i18n';
import type { UnitSettings } from '../../core/shell/records';
import type { Product } from '../../core/shell/records';
import type { PrintClient } from '../../printing/print-client';
import { isPrintClientError } from '../../printing/print-errors';
import type { KitchenTicket } from '../../printing/kitchen-ticket';
import type { CreatedOrder } from './actions/create-order';
import type { OrderInput } from './order-input';

/** The service fee rate the point of sale applies: none while the store switched it off. */
export function effectiveServiceRate(settings: UnitSettings): number {
  return settings.operacao?.taxaAutomatica === false ? 0 : settings.serviceFee;
}

export function kitchenTicketFor(
  input: OrderInput,
  created: CreatedOrder,
  products: readonly Product[],
  now: Date,
): KitchenTicket {
  const station = new Map(products.map((product) => [product.id, product.setor]));
  const place =
    input.orderType === 'Mesa' && input.tableNumber !== undefined
      ? `Mesa ${String(input.tableNumber).padStart(2, '0')}`
      : input.orderType;
  return {
    orderId: created.id,
    place,
    createdAt: now,
    items: input.items.map((line) => ({
      name: line.name,
      quantity: line.quantity,
      setor: station.get(line.id) ?? null,
    })),
  };
}

/**
 * Prints the kitchen's copy when the store asks for it and this terminal has
 * a printer. Answers the notice to show when it could not print, else null.
 */
export async function printKitchenCopy(
  printer: PrintClient,
  settings: UnitSettings,
  ticket: KitchenTicket,
): Promise<string | null> {
  if (settings.operacao?.imprimirNaCozinha === false) return null;
  try {
    await printer.printKitchenTicket(ticket);
    return null;
  } catch (failure) {
    const reason = isPrintClientError(failure) || failure instanceof Error ? failure.message : null;
    return reason
      ? t('impressao.cozinhaFalhou', { motivo: reason })
      : t('impressao.cozinhaConfira');
  }
}
