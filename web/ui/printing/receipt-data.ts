/** What a screen hands to the print client: one order as the receipt shows it (money in reais). */
export interface ReceiptData {
  orderId: string;
  orderType: string;
  tableNumber?: number | string;
  items: { name: string; quantity: number; price: number }[];
  subtotal: number;
  serviceFee: number;
  serviceFeeRate?: number;
  /** Delivery fee charged by the backend; printed when above zero. */
  deliveryFee?: number;
  total: number;
  paymentMethod?: string;
  createdAt: Date;
  unitName?: string;
  trackingCode?: string;
  trackingUrl?: string;
  /** The order still waits in this terminal's queue and has no number yet. */
  provisional?: boolean;
}

export const PAPER_COLUMNS = { '58': 32, '80': 48 } as const;

/** Characters per line for the printer's paper width; narrow paper when unknown. */
export function columnsFor(paperWidth: unknown): number {
  return paperWidth === '80' ? PAPER_COLUMNS['80'] : PAPER_COLUMNS['58'];
}
