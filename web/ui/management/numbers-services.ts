import type { ShellData } from '../core/dashboard/shell-data';
import { backend } from '../core/backend/client';
import type { Order } from '../core/shell/records';
import type { OrderStatus } from '../core/shell/vocabulary';
import { orderServicesFor } from '../operations/orders/order-services';
import { reprintOrder } from '../operations/orders/print-actions';
import { fetchOlderOrders, type OlderPage } from '../operations/history/older-orders';
import { loadAuditEntries } from './audit/load';
import type { AuditEntry } from './audit/entries';
import { fetchPeriodMetrics, type BackendMetrics } from './metrics/backend-metrics';
import type { Period } from './metrics/periods';

/** What the overview, reports, history and audit screens ask of the store. */
export interface NumbersServices {
  metricasDoPeriodo: (period: Period, zone: string) => Promise<BackendMetrics | null>;
  loadAuditLog: () => Promise<AuditEntry[]>;
  olderOrders: (before: string, since: Date | null) => Promise<OlderPage>;
  advanceOrder: (id: string, status: OrderStatus) => Promise<unknown>;
  /** Reprints a stored order; answers the toast to show. */
  reprint: (order: Order) => Promise<string>;
}

export function numbersServices(shell: ShellData): NumbersServices {
  return {
    metricasDoPeriodo: (period, zone) =>
      fetchPeriodMetrics(backend, shell.teamId.value, period, zone),
    loadAuditLog: () => {
      const teamId = shell.teamId.value;
      return teamId ? loadAuditEntries(backend, teamId) : Promise.resolve([]);
    },
    olderOrders: (before, since) => {
      const teamId = shell.teamId.value;
      if (!teamId) return Promise.resolve({ orders: [], more: false });
      return fetchOlderOrders(backend, teamId, before, since);
    },
    advanceOrder: (id, status) => orderServicesFor(shell).operations.advanceOrder(id, status, null),
    reprint: (order) =>
      reprintOrder(orderServicesFor(shell).printer, backend, order, shell.unitSettings.value),
  };
}
