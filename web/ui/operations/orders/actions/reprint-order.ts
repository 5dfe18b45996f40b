import type { SupabaseClient } from '@supabase/supabase-js';
import { messageOr } from '../../../core/queue/failure-text';
import type { Order } from '../../../core/shell/records';
import type { PrintClient } from '../../../printing/print-client';
import { fetchStoredPricing, receiptForStored } from '../receipts';

/**
 * Reprints a stored order (order history); answers the toast to show. The
 * stored prices are read from the backend when it answers.
 */
export async function reprintOrder(
  printer: PrintClient,
  client: SupabaseClient,
  order: Order,
  store: { tradeName: string; serviceFee: number },
): Promise<string> {
  if (order.lines.length === 0)
    return `Pedido ${order.id} não tem itens registrados para impressão.`;
  try {
    const stored = order.dbId ? await fetchStoredPricing(client, order.dbId) : null;
    await printer.printReceipt(receiptForStored(order, stored, store));
    return `Cupom do pedido ${order.id} reenviado à impressora.`;
  } catch (failure) {
    return messageOr(failure, 'Não foi possível reimprimir.');
  }
}
