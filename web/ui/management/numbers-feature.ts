import { defineFeature } from '../core/dashboard/shell-feature';
import { fetchOlderOrders, type OlderPage } from '../operations/history/older-orders';
import { loadAuditEntries } from './audit/load';
import type { AuditEntry } from './audit/entries';
import { fetchPeriodMetrics, type BackendMetrics } from './metrics/backend-metrics';
import type { Period } from './metrics/periods';

/** What the reports, history and audit screens ask of the backend beyond the held store. */
export const numbersFeature = defineFeature('numbers', (shell) => ({
  operations: {
    /** The figures of a period over all the store's orders; null keeps the screen's own. */
    metricasDoPeriodo: (period: Period, zone: string): Promise<BackendMetrics | null> =>
      fetchPeriodMetrics(shell.client, shell.teamId.value, period, zone),
    /** The audit log's latest rows, names resolved; empty without a store. */
    loadAuditLog: (): Promise<AuditEntry[]> => {
      const teamId = shell.teamId.value;
      return teamId ? loadAuditEntries(shell.client, teamId) : Promise.resolve([]);
    },
    /** A page of orders older than the held ones, for the history. */
    olderOrders: (before: string, since: Date | null): Promise<OlderPage> => {
      const teamId = shell.teamId.value;
      if (!teamId) return Promise.resolve({ orders: [], more: false });
      return fetchOlderOrders(shell.client, teamId, before, since);
    },
  },
}));
