import { describe, expect, it } from 'vitest';
import { composeReceipt } from '../ui/printing/compose-receipt';
import type { ReceiptData } from '../ui/printing/receipt-data';
import { routePrint } from '../ui/printing/print-routing';
import { hostAvailable, hostCommand, ptyPrinter, tcpPrinter } from './order-support/host-printing';

const receipt: ReceiptData = {
  orderId: '#1050',
  orderType: 'Balcão',
  items: [
    { name: 'Açaí 500 ml', quantity: 1, price: 18 },
    { name: 'Pão de queijo', quantity: 3, price: 4.5 },
  ],
  subtotal: 31.5,
  serviceFee: 0,
  total: 31.5,
  paymentMethod: 'Cartão de crédito',
  createdAt: new Date('2026-03-14T18:05:09Z'),
  unitName: 'Lanchonete da Praça',
  trackingCode: 'ABCD2345EFGH',
  trackingUrl: 'http://127.0.0.1:54321/acompanhar.html',
};

// The receipt frame every thermal path wraps around the text: reset, then feed and cut.
const RESET = Buffer.from([0x1b, 0x40]);
const FEED_AND_CUT = Buffer.from([0x0a, 0x0a, 0x0a, 0x1d, 0x56, 0x42, 0x00]);

// Code page 850 for the letters this receipt holds beyond ASCII.
const CP850: Record<string, number> = { ç: 0x87, í: 0xa1, ã: 0xc6, é: 0x82 };
function codePage850(text: string): Buffer {
  return Buffer.from(
    [...text].map((character) => {
      const code = character.charCodeAt(0);
      if (code < 0x80) return code;
      const mapped = CP850[character];
      if (mapped === undefined) throw new Error(`fixture holds ${character}, add it to the table`);
      return mapped;
    }),
  );
}

describe.skipIf(!hostAvailable())('a receipt from the page reaches the host printing path', () => {
  const text = composeReceipt(receipt, 32);

  it('on a serial thermal printer, byte for byte', async () => {
    const printer = await ptyPrinter();
    const call = routePrint(
      { name: '', printer_type: 'thermal', connection: 'serial', port: printer.path },
      text,
    );
    expect(call.command).toBe('print_thermal_receipt');
    await hostCommand(call.command, call.args);
    expect(
      (await printer.received).equals(
        Buffer.concat([RESET, Buffer.from(text, 'utf8'), FEED_AND_CUT]),
      ),
    ).toBe(true);
  });

  it('on a network thermal printer, in code page 850 with the QR length intact', async () => {
    const printer = await tcpPrinter();
    try {
      const call = routePrint(
        {
          name: '',
          printer_type: 'thermal',
          connection: 'network',
          ip: `127.0.0.1:${printer.port}`,
        },
        text,
      );
      expect(call.command).toBe('print_thermal_network');
      await hostCommand(call.command, call.args);
      const bytes = await printer.received;
      expect(bytes.equals(Buffer.concat([RESET, codePage850(text), FEED_AND_CUT]))).toBe(true);
      const qrData = 'http://127.0.0.1:54321/acompanhar.html?c=ABCD2345EFGH';
      const store = Buffer.from([0x1d, 0x28, 0x6b, qrData.length + 3, 0x00, 0x31, 0x50, 0x30]);
      expect(bytes.includes(Buffer.concat([store, Buffer.from(qrData)]))).toBe(true);
    } finally {
      printer.close();
    }
  });
});
