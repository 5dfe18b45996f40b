import type { Signal } from '@preact/signals';
import type { Customer } from '../../core/shell/records';
import type { StoreWriteContext } from '../store-writes';

/** The part of the shell core the customer actions use. */
export interface CustomersShell extends StoreWriteContext {
  customers: Signal<Customer[]>;
  pointBalances: Signal<{ customerId: string; points: number }[]>;
}

/** The customer form's data, also the queued "cliente" entry's. */
export interface CustomerData {
  name: string;
  phone: string;
  email?: string;
  notes?: string;
}
