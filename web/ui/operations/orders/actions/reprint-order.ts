import type { SupabaseClient } from '@supabase/supabase-js';
import { t } from '../../../core/i18n';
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
  if (order.lines.length === 0) return t('impressao.semItens', { id: order.id });
  try {
    const stored = order.dbId ? await fetchStoredPricing(client, order.dbId) : null;
    await printer.printReceipt(receiptForStored(order, stored, store));
    return t('impressao.reenviada', { id: order.id });
  } catch (failure) {
    return messageOr(failure, t('erro.reimprimir'));
  }
}
