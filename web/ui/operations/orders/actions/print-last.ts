import type { PrintClient } from '../../../printing/print-client';
import { isPrintClientError } from '../../../printing/print-errors';
import type { ReceiptData } from '../../../printing/receipt-data';

/** The toast after "Imprimir última" failed: the print client's own sentences, else a fallback. */
export function printFailureText(failure: unknown): string {
  if (isPrintClientError(failure)) return failure.message;
  if (failure instanceof Error && failure.message) return `Falha ao imprimir: ${failure.message}`;
  return 'Não foi possível imprimir o cupom.';
}

/** "Imprimir última": prints the last receipt of the session; answers the toast to show. */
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
