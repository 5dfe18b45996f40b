import { signal } from '@preact/signals';
import type { Customer, Product, StockItem } from '../../ui/core/shell/records';
import type { ConnectionState } from '../../ui/core/shell/connection';
import type { CatalogueShell } from '../../ui/management/catalogue/catalogue-shell';
import type { CustomersShell } from '../../ui/management/customers/customers-shell';
import type { InventoryShell } from '../../ui/management/inventory/inventory-shell';
import { fakeBackend, type Route } from '../support/fake-backend';

export const TEAM = '0b0b0b0b-0000-4000-8000-000000000001';

export { productRecord as product } from '../support/product-record';

export function stockItem(id: string, change: Partial<StockItem> = {}): StockItem {
  return {
    id,
    name: 'Pão',
    category: 'Padaria',
    unit: 'un',
    quantity: 8,
    minimum: 8,
    maximum: 40,
    costPrice: 1.2,
    updatedAt: '',
    ...change,
  };
}

/** The shell core as the management actions see it, over canned backend answers. */
export function managementShell(options: {
  connection?: ConnectionState;
  teamId?: string | null;
  routes?: Record<string, Route>;
}) {
  const backend = fakeBackend(options.routes ?? {});
  const events: string[] = [];
  const connection = signal<ConnectionState>(options.connection ?? 'connected');
  const shell: CatalogueShell & InventoryShell & CustomersShell = {
    client: backend.client,
    teamId: signal(options.teamId === undefined ? TEAM : options.teamId),
    connection,
    enterNoNetwork: () => {
      events.push('sem-rede');
      connection.value = 'sem-rede';
    },
    refresh: async () => void events.push('refresh'),
    queuesChanged: () => void events.push('queues'),
    rememberOwnWrite: (kind: string, id: string) => void events.push(`own:${kind}:${id}`),
    products: signal<Product[]>([]),
    stockItems: signal<StockItem[]>([]),
    customers: signal<Customer[]>([]),
    pointBalances: signal<{ customerId: string; points: number }[]>([]),
  };
  return { shell, events, requests: backend.requests };
}

/** A request the network never delivered, as fetch reports it. */
export const unreachable: Route = () => {
  throw new TypeError('Failed to fetch');
};
