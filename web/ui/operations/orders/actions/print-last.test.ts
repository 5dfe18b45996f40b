// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import type { ReceiptData } from '../../../printing/receipt-data';
import { printerWith, USB } from '../../../../tests/operations/test-printer';
import { printLast } from './print-last';

const receipt: ReceiptData = {
  orderId: '#9',
  orderType: 'Balcão',
  items: [{ name: 'Pastel', quantity: 1, price: 8 }],
  subtotal: 8,
  serviceFee: 0,
  total: 8,
  createdAt: new Date('2026-03-14T18:00:00Z'),
};
describe('"Imprimir última"', () => {
  it.each<[string, ReceiptData | null, unknown, () => Promise<unknown>, string]>([
    [
      'nothing sent yet',
      null,
      USB,
      async () => null,
      'Nenhum pedido enviado nesta sessão para reimprimir.',
    ],
    ['a sent order', receipt, USB, async () => null, 'Cupom do pedido #9 enviado à impressora.'],
    [
      'no printer saved',
      receipt,
      null,
      async () => null,
      'Nenhuma impressora configurada. Configure em Configurações > Impressão.',
    ],
    [
      'a network setup without address',
      receipt,
      { ...USB, connection: 'network' },
      async () => null,
      'Falha ao imprimir: Configuração inválida para impressora térmica',
    ],
    [
      'a native refusal',
      receipt,
      USB,
      () => Promise.reject('Impressora offline'),
      'Não foi possível imprimir o cupom.',
    ],
  ])('%s', async (_name, last, config, outcome, toast) => {
    expect(await printLast(printerWith(config, outcome).printer, last)).toBe(toast);
  });
});
