import { t } from '../../../core/i18n';
import type { PrintClient } from '../../../printing/print-client';
import { isPrintClientError } from '../../../printing/print-errors';
import type { ReceiptData } from '../../../printing/receipt-data';

/** The toast after "Imprimir última" failed: the print client's own sentences, else a fallback. */
export function printFailureText(failure: unknown): string {
  if (isPrintClientError(failure)) return failure.message;
  if (failure instanceof Error && failure.message)
    return t('impressao.falhou', { motivo: failure.message });
  return t('erro.imprimir');
}

/** "Imprimir última": prints the last receipt of the session; answers the toast to show. */
export async function printLast(printer: PrintClient, last: ReceiptData | null): Promise<string> {
  if (!last) return t('erro.semReimpressao');
  try {
    await printer.printReceipt(last);
    return last.provisional
      ? t('impressao.provisoriaEnviada')
      : t('impressao.ultimaEnviada', { id: last.orderId });
  } catch (failure) {
    return printFailureText(failure);
  }
}
