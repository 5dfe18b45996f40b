import { describe, expect, it } from 'vitest';
import { INVALID_THERMAL_SETUP, routePrint } from '../../ui/printing/print-routing';
import type { PrinterConfig } from '../../ui/printing/printer-config';

const base: PrinterConfig = { name: 'EPSON TM-T20', printer_type: 'thermal', connection: 'usb' };

describe('print routing', () => {
  it.each<[string, Partial<PrinterConfig>, string, Record<string, unknown>]>([
    [
      'thermal serial',
      { connection: 'serial', port: 'COM3' },
      'print_thermal_receipt',
      { portName: 'COM3' },
    ],
    ['thermal usb', {}, 'print_thermal_usb', { printerName: 'EPSON TM-T20' }],
    [
      'thermal usb ignores the ip',
      { ip: '10.0.0.9' },
      'print_thermal_usb',
      { printerName: 'EPSON TM-T20' },
    ],
    [
      'thermal network',
      { connection: 'network', ip: ' 192.168.0.50 ' },
      'print_thermal_network',
      { ip: '192.168.0.50' },
    ],
    [
      'thermal network with a port',
      { connection: 'network', ip: '10.0.0.9:9101' },
      'print_thermal_network',
      { ip: '10.0.0.9', port: 9101 },
    ],
    [
      'regular on network',
      { printer_type: 'regular', connection: 'network', ip: '10.0.0.9' },
      'print_to_system_printer',
      { printerName: 'EPSON TM-T20' },
    ],
    [
      'regular on serial',
      { printer_type: 'regular', connection: 'serial', port: 'COM1' },
      'print_to_system_printer',
      { printerName: 'EPSON TM-T20' },
    ],
  ])('%s', (_name, change, command, args) => {
    expect(routePrint({ ...base, ...change }, 'texto')).toEqual({
      command,
      args: { ...args, content: 'texto' },
    });
  });

  it.each<[string, Partial<PrinterConfig>]>([
    ['serial without a port', { connection: 'serial', port: '  ' }],
    ['network without an address', { connection: 'network', ip: '' }],
    ['an unknown connection', { connection: 'bluetooth' }],
  ])('thermal %s is refused before any native call', (_name, change) => {
    expect(() => routePrint({ ...base, ...change }, 'x')).toThrow(INVALID_THERMAL_SETUP);
  });
});
