import type { PrinterConfig } from './printer-config';

export const INVALID_THERMAL_SETUP = 'Configuração inválida para impressora térmica';

/** The native command and its arguments that print `content` on the configured printer. */
export interface PrintCall {
  command: string;
  args: Record<string, unknown>;
}

const filled = (value: string | undefined): value is string =>
  typeof value === 'string' && value.trim() !== '';

/** "192.168.0.50" prints on the raw port 9100 (the host's default); "host:9101" names another port. */
function networkAddress(typed: string): { ip: string; port?: number } {
  const match = /^(.+):(\d{1,5})$/u.exec(typed.trim());
  return match ? { ip: match[1] ?? '', port: Number(match[2]) } : { ip: typed.trim() };
}

/**
 * Picks the print path for a configuration. A thermal printer on the network
 * goes to the host's raw TCP path: the settings offer "Rede (IP)", so refusing
 * it would leave a configuration the user can save but never print with.
 */
export function routePrint(config: PrinterConfig, content: string): PrintCall {
  if (config.printer_type !== 'thermal') {
    return { command: 'print_to_system_printer', args: { printerName: config.name, content } };
  }
  if (config.connection === 'serial' && filled(config.port)) {
    return { command: 'print_thermal_receipt', args: { portName: config.port, content } };
  }
  if (config.connection === 'usb') {
    return { command: 'print_thermal_usb', args: { printerName: config.name, content } };
  }
  if (config.connection === 'network' && filled(config.ip)) {
    return { command: 'print_thermal_network', args: { ...networkAddress(config.ip), content } };
  }
  throw new Error(INVALID_THERMAL_SETUP);
}
