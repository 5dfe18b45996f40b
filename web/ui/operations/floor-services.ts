import { backend } from '../core/backend/client';
import { useShell } from '../core/dashboard/shell-context';
import type { ShellData } from '../core/dashboard/shell-data';
import { CashOperations } from './cash/cash-operations';
import { DeliveryOperations } from './delivery/delivery-operations';
import { lancarPedidoDeFora, type MarketplaceOrder } from './marketplace/lancar-pedido';
import { TableOperations } from './tables/table-operations';

export interface FloorServices {
  tables: TableOperations;
  cash: CashOperations;
  delivery: DeliveryOperations;
  lancarPedidoDeFora: (order: MarketplaceOrder) => Promise<{ id: string }>;
  stop: () => void;
}

export function createFloorServices(shell: ShellData, client = backend): FloorServices {
  const deps = {
    client,
    teamId: shell.teamId,
    connection: shell.connection,
    reload: () => shell.refresh(),
  };
  const cash = new CashOperations(deps);
  return {
    tables: new TableOperations({ ...deps, tables: shell.tables }),
    cash,
    delivery: new DeliveryOperations(deps),
    lancarPedidoDeFora: (order) =>
      lancarPedidoDeFora({ ...deps, rememberOwnWrite: shell.rememberOwnWrite }, order),
    stop: cash.follow(),
  };
}

const byShell = new WeakMap<ShellData, FloorServices>();

export function floorServicesFor(shell: ShellData): FloorServices {
  let services = byShell.get(shell);
  if (!services) {
    services = createFloorServices(shell);
    byShell.set(shell, services);
  }
  return services;
}

/** The floor's operations for a screen of the dashboard. */
export function useFloor(): FloorServices {
  return floorServicesFor(useShell());
}
