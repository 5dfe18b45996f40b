/** The saved printer set-up, with the host's keys as stored in its data folder. */
export interface PrinterConfig {
  name: string;
  printer_type: string;
  connection: string;
  port?: string;
  ip?: string;
  paper_width?: string;
}

export const EMPTY_PRINTER_CONFIG: PrinterConfig = {
  name: '',
  printer_type: 'thermal',
  connection: 'usb',
  port: '',
  ip: '',
  paper_width: '58',
};
