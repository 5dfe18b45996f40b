import { describe, expect, it } from 'vitest';
import { composeReceipt } from '../../ui/printing/compose-receipt';
import type { ReceiptData } from '../../ui/printing/receipt-data';
import { columnsFor } from '../../ui/printing/receipt-data';
import { golden, visible } from './golden';

// Receipts print in the device's zone; fix it so the golden files hold everywhere.
process.env.TZ = 'America/Sao_Paulo';

const taken = new Date('2026-03-14T18:05:09Z');
const tracking = 'http://127.0.0.1:54321/acompanhar.html';

const receipts = {
  'mesa-a-receber': {
    orderId: '#1049',
    orderType: 'Mesa',
    tableNumber: 5,
    items: [
      { name: 'X-Burger', quantity: 2, price: 12.5 },
      { name: 'Refrigerante lata 350 ml bem gelado', quantity: 1, price: 3.9 },
    ],
    subtotal: 28.9,
    serviceFee: 2.89,
    serviceFeeRate: 10,
    total: 31.79,
    createdAt: taken,
    unitName: 'Lanchonete da Praça',
  },
  'balcao-pago-com-rastreio': {
    orderId: '#7',
    orderType: 'Balcão',
    items: [{ name: 'Açaí 500 ml', quantity: 1, price: 45 }],
    subtotal: 45,
    serviceFee: 0,
    total: 45,
    paymentMethod: 'Pix',
    createdAt: taken,
    trackingCode: 'ABCD2345EFGH',
    trackingUrl: tracking,
  },
  'delivery-com-entrega': {
    orderId: '#88',
    orderType: 'Delivery',
    items: [{ name: 'Pizza grande', quantity: 1, price: 60 }],
    subtotal: 60,
    serviceFee: 0,
    deliveryFee: 7.5,
    total: 67.5,
    paymentMethod: 'Cartão de crédito',
    createdAt: taken,
    unitName: 'Forno Bom',
    trackingCode: 'ZXCV5678BNMQ',
  },
  'na-fila-provisorio': {
    orderId: 'fila-3f2a',
    orderType: 'Balcão',
    items: [{ name: 'Coxinha', quantity: 3, price: 6 }],
    subtotal: 18,
    serviceFee: 0,
    total: 18,
    createdAt: taken,
    provisional: true,
  },
} satisfies Record<string, ReceiptData>;

describe('receipt text', () => {
  for (const [name, receipt] of Object.entries(receipts) as [string, ReceiptData][]) {
    for (const width of [32, 48]) {
      it(`${name} at ${width} columns matches its golden file`, () => {
        const text = composeReceipt(receipt, width);
        expect(visible(text)).toBe(golden(`${name}-${width}.txt`, text));
      });
    }
  }

  it('keeps every rule, centred line and pair inside the width', () => {
    const text = composeReceipt(receipts['mesa-a-receber'], 32);
    const lines = text.split('\n');
    expect(text.endsWith('\n')).toBe(true);
    expect(lines[0]).toBe('='.repeat(32));
    expect(lines).toContain(`Subtotal${' '.repeat(16)}R$ 28,90`);
    expect(lines).toContain(`Servico (10%)${' '.repeat(12)}R$ 2,89`);
    expect(lines).toContain(`${' '.repeat(7)}*** A RECEBER ***`);
    expect(lines).toContain('Refrigerante lata 350 ml bem gel');
    expect(lines.find((line) => line.startsWith('Pedido: #1049'))).toBe(
      `Pedido: #1049${' '.repeat(12)}Mesa 05`,
    );
  });

  it.each([
    [{ serviceFee: 0 }, null],
    [{ serviceFee: 3, serviceFeeRate: undefined }, `Servico (10%)${' '.repeat(12)}R$ 3,00`],
    [{ serviceFee: 3, serviceFeeRate: 12 }, `Servico (12%)${' '.repeat(12)}R$ 3,00`],
  ])('service line for %o', (change, expected) => {
    const lines = composeReceipt({ ...receipts['mesa-a-receber'], ...change }, 32).split('\n');
    const service = lines.find((line) => line.startsWith('Servico')) ?? null;
    expect(service).toBe(expected);
  });

  it('a pair wider than the line keeps exactly one blank', () => {
    const lines = composeReceipt(
      { ...receipts['mesa-a-receber'], paymentMethod: 'Vale-refeição de um cartão muito longo' },
      32,
    ).split('\n');
    expect(lines).toContain('Pago em Vale-refeição de um cartão muito longo');
  });

  it('a tracking code without an address prints the heading, the code and the rule only', () => {
    const text = composeReceipt({ ...receipts['balcao-pago-com-rastreio'], trackingUrl: '' }, 32);
    expect(text).not.toContain('\x1d(k');
    expect(text).toContain(`${' '.repeat(8)}ABCD 2345 EFGH\n${'='.repeat(32)}\n`);
    expect(text).not.toContain('acompanhar.html');
  });

  it('an address too long for the QR code prints an empty line there and the cut address', () => {
    const url = `https://loja.example.com/${'a'.repeat(110)}`;
    const text = composeReceipt({ ...receipts['balcao-pago-com-rastreio'], trackingUrl: url }, 32);
    expect(text).toContain(`ACOMPANHE SEU PEDIDO\n\n${url.slice(0, 32)}\n`);
  });

  it.each([
    ['58', 32],
    ['80', 48],
    [undefined, 32],
    ['112', 32],
  ])('paper width %s gives %i columns', (paper, columns) => {
    expect(columnsFor(paper)).toBe(columns);
  });
});
