// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import type { HostBridge } from '../../ui/core/host-bridge';
import { printLast, reprintOrder } from '../../ui/operations/orders/print-actions';
import { PrintClient } from '../../ui/printing/print-client';
import type { ReceiptData } from '../../ui/printing/receipt-data';
import { fakeBackend, json } from '../support/fake-backend';
import { loadedOrder } from './order-fixture';

function printerWith(config: unknown, outcome: () => Promise<unknown> = async () => null) {
  const printed: string[] = [];
  const host: HostBridge = {
    invoke: async (command, args) => {
      if (command === 'load_printer_config') return config;
      printed.push(String(args?.content));
      return outcome();
    },
  };
  return { printer: new PrintClient(() => host), printed };
}

const USB = { name: 'Balcão', printer_type: 'thermal', connection: 'usb', paper_width: '58' };
const receipt: ReceiptData = {
  orderId: '#9',
  orderType: 'Balcão',
  items: [{ name: 'Pastel', quantity: 1, price: 8 }],
  subtotal: 8,
  serviceFee: 0,
  total: 8,
  createdAt: new Date('2026-03-14T18:00:00Z'),
};
const order = loadedOrder('#9', {
  dbId: 'row-9',
  total: 16,
  status: 'Entregue',
  items: 2,
  lines: [{ name: 'Pastel', quantity: 2, productId: 'p' }],
  paymentMethod: 'Dinheiro',
  paymentStatus: 'paid',
});
const store = { tradeName: 'Loja', serviceFee: 10 };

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

describe('reprint of a stored order', () => {
  it('prints the prices and payment the backend stored', async () => {
    const { client } = fakeBackend({
      '/rest/v1/restaurant_orders': () =>
        json([
          {
            subtotal: 16,
            service_fee: 0,
            service_fee_rate: 0,
            delivery_fee: 0,
            total: 16,
            restaurant_order_items: [
              { line: 1, product_name: 'Pastel', quantity: 2, unit_price: 8 },
            ],
          },
        ]),
    });
    const { printer, printed } = printerWith(USB);
    expect(await reprintOrder(printer, client, order, store)).toBe(
      'Cupom do pedido #9 reenviado à impressora.',
    );
    expect(printed[0]).toContain(`  2 x R$ 8,00${' '.repeat(11)}R$ 16,00`);
    expect(printed[0]).toContain(`Pago em${' '.repeat(17)}Dinheiro`);
    expect(printed[0]).not.toContain('A RECEBER');
  });

  it('an order without lines has nothing to print', async () => {
    const { client, requests } = fakeBackend({});
    const { printer, printed } = printerWith(USB);
    expect(await reprintOrder(printer, client, { ...order, lines: [] }, store)).toBe(
      'Pedido #9 não tem itens registrados para impressão.',
    );
    expect(requests).toEqual([]);
    expect(printed).toEqual([]);
  });
});
