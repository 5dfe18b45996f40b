import { messageOr } from '../../core/queue/failure-text';
import type { SupabaseClient } from '@supabase/supabase-js';
import type { Order } from '../../core/shell/records';
import { isPrintClientError } from '../../printing/print-errors';
import type { PrintClient } from '../../printing/print-client';
import type { ReceiptData } from '../../printing/receipt-data';
import { fetchStoredPricing, receiptForStored } from './receipts';

/** The toast after "Imprimir última" failed: the print client's own sentences, else a fallback. */
export function printFailureText(failure: unknown): string {
  if (isPrintClientError(failure)) return failure.message;
  if (failure instanceof Error && failure.message) return `Falha ao imprimir: ${failure.message}`;
  return 'Não foi possível imprimir o cupom.';
}

/** Prints the last receipt of the session; answers the toast to show. */
export async function printLast(printer: PrintClient, last: ReceiptData | null): Promise<string> {
  if (!last) return 'Nenhum pedido enviado nesta sessão para reimprimir.';
  try {
    await printer.printReceipt(last);
    return last.provisional
      ? 'Cupom provisório enviado à impressora: o pedido ainda está na fila.'
      : `Cupom do pedido ${last.orderId} enviado à impressora.`;
  } catch (failure) {
    return printFailureText(failure);
  }
}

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
