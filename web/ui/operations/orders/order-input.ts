import type { CartLine } from '../pos/totals';

/** What the point of sale hands to `createOrder`. */
export interface OrderInput {
  items: CartLine[];
  orderType: string;
  tableNumber?: number;
  subtotal: number;
  serviceFee: number;
  total: number;
  paymentMethod?: string;
  bairro?: string;
  endereco?: string;
  customerId?: string;
  telefone?: string;
}

/** Totals the backend computed for a new order; they replace the screen's figures on the receipt. */
export interface ServerTotals {
  subtotal: number;
  serviceFee: number;
  serviceFeeRate: number;
  deliveryFee: number;
}
