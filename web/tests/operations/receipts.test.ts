import { describe, expect, it } from 'vitest';
import type { Order } from '../../ui/core/shell/records';
import { receiptForSent, receiptForStored } from '../../ui/operations/orders/receipts';

const store = { tradeName: 'Lanchonete', serviceFee: 10 };
const order: Order = {
  id: '#7',
  dbId: 'row-7',
  customer: 'Mesa 03',
  channel: 'Mesa',
  table: 3,
  createdAt: '12:00',
  createdAtISO: '2026-03-14T15:00:00.000Z',
  total: 33,
  status: 'Entregue',
  items: 2,
  lines: [{ name: 'Prato', quantity: 2, productId: 'p' }],
  entregador: null,
  paymentMethod: 'Pix',
  paymentStatus: 'paid',
};

describe('receipt data', () => {
  it('a queued order prints as provisional with the screen figures', () => {
    const receipt = receiptForSent(
      {
        items: [{ id: 'p', name: 'Prato', price: 15, quantity: 2 }],
        orderType: 'Balcão',
        subtotal: 30,
        serviceFee: 0,
        total: 30,
      },
      { ...order, id: 'fila-3f2a', channel: 'Balcão', total: 30, naFila: true },
      store,
      new Date(),
    );
    expect(receipt).toMatchObject({
      orderId: 'fila-3f2a',
      provisional: true,
      subtotal: 30,
      total: 30,
    });
  });

  it('a sent order takes the backend figures and its delivery fee', () => {
    const receipt = receiptForSent(
      {
        items: [{ id: 'p', name: 'Prato', price: 15, quantity: 2 }],
        orderType: 'Delivery',
        subtotal: 30,
        serviceFee: 0,
        total: 30,
      },
      {
        ...order,
        channel: 'Delivery',
        total: 37,
        trackingCode: 'ABCD2345EFGH',
        serverTotals: { subtotal: 30, serviceFee: 0, serviceFeeRate: 0, deliveryFee: 7 },
      },
      store,
      new Date(),
    );
    expect(receipt).toMatchObject({ total: 37, deliveryFee: 7, trackingCode: 'ABCD2345EFGH' });
    expect(receipt.provisional).toBeUndefined();
  });

  it('a reprint with the stored prices shows them and how it was paid', () => {
    const receipt = receiptForStored(
      order,
      {
        subtotal: 30,
        serviceFee: 3,
        serviceFeeRate: 10,
        deliveryFee: 0,
        total: 33,
        items: [{ name: 'Prato', quantity: 2, price: 15 }],
      },
      store,
    );
    expect(receipt).toMatchObject({
      items: [{ name: 'Prato', quantity: 2, price: 15 }],
      subtotal: 30,
      serviceFee: 3,
      total: 33,
      paymentMethod: 'Pix',
      tableNumber: 3,
    });
  });

  it('a reprint without the backend rebuilds the figures from the total', () => {
    const receipt = receiptForStored({ ...order, paymentStatus: 'pending' }, null, store);
    expect(receipt.items).toEqual([{ name: 'Prato', quantity: 2, price: 0 }]);
    expect(receipt.subtotal).toBeCloseTo(30, 10);
    expect(receipt.serviceFee).toBeCloseTo(3, 10);
    expect(receipt.paymentMethod).toBeUndefined();
  });
});
