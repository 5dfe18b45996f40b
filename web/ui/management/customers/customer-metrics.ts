import type { Customer } from '../../core/shell/records';

export interface CustomerMetrics {
  count: number;
  /** Customers with more than one order, in percent of those with any. */
  returnRate: number;
  /** Spend per customer with at least one order. */
  spendPerActive: number;
}

export function customerMetrics(customers: readonly Customer[]): CustomerMetrics {
  const active = customers.filter((customer) => customer.orders > 0);
  const returning = customers.filter((customer) => customer.orders > 1);
  const spend = customers.reduce((sum, customer) => sum + customer.total, 0);
  return {
    count: customers.length,
    returnRate: active.length ? Math.round((returning.length / active.length) * 100) : 0,
    spendPerActive: active.length ? spend / active.length : 0,
  };
}
