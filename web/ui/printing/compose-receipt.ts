import { qrSequence } from './qr-sequence';
import type { ReceiptData } from './receipt-data';
import { ReceiptLayout, receiptMoney } from './receipt-layout';

// The fixed texts carry no accents: thermal printers print them in their own
// code page, where plain ASCII is the only safe ground.
const PROVISIONAL_MARK = 'PEDIDO NA FILA - AGUARDANDO ENVIO';
const DEFAULT_SERVICE_RATE = 10;

function placeOf(receipt: ReceiptData): string {
  const table = receipt.tableNumber;
  if (receipt.orderType === 'Mesa' && table !== undefined && table !== '') {
    return `Mesa ${String(table).padStart(2, '0')}`;
  }
  return receipt.orderType;
}

function orderLines(receipt: ReceiptData, layout: ReceiptLayout): string[] {
  const place = placeOf(receipt);
  if (!receipt.provisional) return [layout.pair(`Pedido: ${receipt.orderId}`, place)];
  // A queued order has no number yet; printing its local id would give the
  // customer a number the order never gets.
  const mark =
    PROVISIONAL_MARK.length <= layout.width
      ? [layout.centre(PROVISIONAL_MARK)]
      : PROVISIONAL_MARK.split(' - ').map((part) => layout.centre(part));
  return [...mark, layout.pair('', place)];
}

function itemLines(receipt: ReceiptData, layout: ReceiptLayout): string[] {
  return receipt.items.flatMap((item) => [
    layout.cut(item.name),
    layout.pair(
      `  ${item.quantity} x ${receiptMoney(item.price)}`,
      receiptMoney(item.price * item.quantity),
    ),
  ]);
}

function totalLines(receipt: ReceiptData, layout: ReceiptLayout): string[] {
  const lines = [layout.pair('Subtotal', receiptMoney(receipt.subtotal))];
  if (receipt.serviceFee > 0) {
    const rate = receipt.serviceFeeRate ?? DEFAULT_SERVICE_RATE;
    lines.push(layout.pair(`Servico (${rate}%)`, receiptMoney(receipt.serviceFee)));
  }
  // Without this line a delivery receipt's total would exceed its parts with no reason shown.
  if ((receipt.deliveryFee ?? 0) > 0) {
    lines.push(layout.pair('Entrega', receiptMoney(receipt.deliveryFee ?? 0)));
  }
  lines.push(layout.pair('TOTAL', receiptMoney(receipt.total)));
  return lines;
}

function trackingLines(receipt: ReceiptData, layout: ReceiptLayout): string[] {
  const code = receipt.trackingCode;
  if (!code) return [];
  const lines = [layout.centre('ACOMPANHE SEU PEDIDO')];
  const url = receipt.trackingUrl;
  if (url) lines.push(qrSequence(`${url}?c=${code}`), layout.centre(layout.cut(url)));
  const groups = code.match(/.{1,4}/gu) ?? [];
  lines.push(layout.centre(groups.join(' ')), layout.rule('='));
  return lines;
}

/** The receipt as fixed-width text for `width` columns, ending with a line break. */
export function composeReceipt(receipt: ReceiptData, width: number): string {
  const layout = new ReceiptLayout(width);
  const lines = [
    layout.rule('='),
    layout.centre(receipt.unitName || 'GASTROVIA'),
    layout.centre('CUPOM NAO FISCAL'),
    layout.rule('='),
    '',
    ...orderLines(receipt, layout),
    receipt.createdAt.toLocaleString('pt-BR'),
    '',
    layout.rule(),
    'ITENS',
    layout.rule(),
    ...itemLines(receipt, layout),
    layout.rule(),
    ...totalLines(receipt, layout),
    layout.rule('='),
    receipt.paymentMethod
      ? layout.pair('Pago em', receipt.paymentMethod)
      : layout.centre('*** A RECEBER ***'),
    layout.rule('='),
    ...trackingLines(receipt, layout),
    layout.centre('Obrigado pela preferencia!'),
    layout.rule('='),
    '',
  ];
  return lines.join('\n');
}
