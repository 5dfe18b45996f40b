import { describe, expect, it } from 'vitest';
import type { HostBridge } from '../../ui/core/host-bridge';
import { PrintClient } from '../../ui/printing/print-client';
import { NoPrinterConfigured, NotInDesktopHost } from '../../ui/printing/print-errors';
import type { ReceiptData } from '../../ui/printing/receipt-data';

/** A host that answers load_printer_config with `config` and records every other command. */
function recordingHost(config: unknown) {
  const calls: { command: string; args?: Record<string, unknown> }[] = [];
  const host: HostBridge = {
    invoke: async (command, args) => {
      if (command === 'load_printer_config') return config;
      calls.push({ command, args });
      return null;
    },
  };
  return { host, calls };
}

const receipt: ReceiptData = {
  orderId: '#1',
  orderType: 'Balcão',
  items: [{ name: 'Pastel', quantity: 1, price: 8 }],
  subtotal: 8,
  serviceFee: 0,
  total: 8,
  createdAt: new Date('2026-01-01T12:00:00Z'),
};

describe('print client', () => {
  it('outside the desktop host fails with its own error and calls nothing', async () => {
    await expect(new PrintClient(() => undefined).printReceipt(receipt)).rejects.toBeInstanceOf(
      NotInDesktopHost,
    );
  });

  it('without a saved configuration says where to configure one', async () => {
    const { host, calls } = recordingHost(null);
    const failure = new PrintClient(() => host).printReceipt(receipt);
    await expect(failure).rejects.toBeInstanceOf(NoPrinterConfigured);
    await expect(failure).rejects.toThrow('Configure em Configurações > Impressão.');
    expect(calls).toEqual([]);
  });

  it('composes at the saved paper width and prints on the routed command', async () => {
    const { host, calls } = recordingHost({
      name: 'Cozinha',
      printer_type: 'thermal',
      connection: 'usb',
      paper_width: '80',
    });
    await new PrintClient(() => host).printReceipt(receipt);
    expect(calls).toHaveLength(1);
    expect(calls[0]?.command).toBe('print_thermal_usb');
    const content = String(calls[0]?.args?.content);
    expect(content.split('\n')[0]).toBe('='.repeat(48));
  });

  it('passes a native rejection on as the host sent it', async () => {
    const host: HostBridge = {
      invoke: (command) =>
        command === 'load_printer_config'
          ? Promise.resolve({ name: 'X', printer_type: 'regular', connection: 'usb' })
          : Promise.reject('Impressora X não encontrada.'),
    };
    await expect(new PrintClient(() => host).printReceipt(receipt)).rejects.toBe(
      'Impressora X não encontrada.',
    );
  });

  it('test page goes straight to the given configuration without loading anything', async () => {
    const { host, calls } = recordingHost(undefined);
    const config = { name: 'Balcão', printer_type: 'regular', connection: 'network' };
    await new PrintClient(() => host).testPrint(config, new Date('2026-01-01T12:00:00Z'));
    expect(calls[0]?.command).toBe('print_to_system_printer');
    const lines = String(calls[0]?.args?.content).split('\n');
    expect(lines.slice(0, 2)).toEqual(['TESTE DE IMPRESSÃO', '='.repeat(24)]);
    expect(lines.slice(3, 6)).toEqual(['Impressora: Balcão', 'Tipo: regular', 'Conexão: network']);
    expect(lines.at(-1)).toBe('');
  });
});
