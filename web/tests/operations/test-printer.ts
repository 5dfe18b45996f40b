import type { HostBridge } from '../../ui/core/host-bridge';
import { PrintClient } from '../../ui/printing/print-client';

/** A print client over a fake host: `config` is the saved printer, `outcome` the native answer. */
export function printerWith(config: unknown, outcome: () => Promise<unknown> = async () => null) {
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

export const USB = {
  name: 'Balcão',
  printer_type: 'thermal',
  connection: 'usb',
  paper_width: '58',
};
