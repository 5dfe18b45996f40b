// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { fakeBackend, json } from '../../../../tests/support/fake-backend';
import { loadedOrder } from '../../../../tests/operations/order-fixture';
import { printerWith, USB } from '../../../../tests/operations/test-printer';
import { reprintOrder } from './reprint-order';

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
