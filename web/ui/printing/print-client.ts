import type { HostBridge } from '../core/host-bridge';
import { composeReceipt } from './compose-receipt';
import { composeKitchenTicket, type KitchenTicket } from './kitchen-ticket';
import { NoPrinterConfigured, NotInDesktopHost } from './print-errors';
import type { PrinterConfig } from './printer-config';
import { columnsFor, type ReceiptData } from './receipt-data';
import { routePrint } from './print-routing';
import { testPageText } from './test-page';

/**
 * Composes receipts and sends them through the host's print commands. It keeps
 * nothing: the configuration is loaded before every receipt, so a saved change
 * applies to the next print.
 */
export class PrintClient {
  constructor(private readonly host: () => HostBridge | undefined) {}

  private bridge(): HostBridge {
    const host = this.host();
    if (!host) throw new NotInDesktopHost();
    return host;
  }

  async loadConfig(): Promise<PrinterConfig | null> {
    const stored = await this.bridge().invoke('load_printer_config');
    return stored && typeof stored === 'object' ? (stored as PrinterConfig) : null;
  }

  async printReceipt(receipt: ReceiptData): Promise<void> {
    const config = await this.loadConfig();
    if (!config) throw new NoPrinterConfigured();
    await this.print(config, composeReceipt(receipt, columnsFor(config.paper_width)));
  }

  /**
   * Prints the kitchen's copy of an order when this terminal has a printer;
   * answers false (printing nothing) when it has none.
   */
  async printKitchenTicket(ticket: KitchenTicket): Promise<boolean> {
    if (!this.host()) return false;
    const config = await this.loadConfig();
    if (!config) return false;
    await this.print(config, composeKitchenTicket(ticket, columnsFor(config.paper_width)));
    return true;
  }

  async print(config: PrinterConfig, text: string): Promise<void> {
    const call = routePrint(config, text);
    await this.bridge().invoke(call.command, call.args);
  }

  /** Prints the test page with the given, possibly unsaved, configuration. */
  testPrint(config: PrinterConfig, now: Date = new Date()): Promise<void> {
    return this.print(config, testPageText(config, now));
  }
}
