import { signal } from '@preact/signals';
import type { ReceiptData } from '../../printing/receipt-data';
import type { CartLine } from './totals';

/**
 * The point-of-sale form, kept for the whole session: switching tabs leaves
 * the order being built as it was. Nothing of it survives a restart.
 */
export const posState = {
  cart: signal<CartLine[]>([]),
  channel: signal<string>('Mesa'),
  table: signal<number>(1),
  search: signal(''),
  category: signal('Todos'),
  phone: signal(''),
  bairro: signal(''),
  endereco: signal(''),
  customerId: signal(''),
  paymentMethod: signal(''),
  lastReceipt: signal<ReceiptData | null>(null),
  /** On narrow screens the current order folds into a bar; this unfolds it. */
  orderOpen: signal(false),
};
