import { defineFeature } from '../core/dashboard/shell-feature';
import { cashOperations } from './cash/cash-operations';
import { deliveryOperations } from './delivery/delivery-operations';
import { registerMarketplaceOrder, type MarketplaceOrder } from './marketplace/register-order';
import { tableOperations } from './tables/table-operations';

/** The room, its bills and reservations ("Mesas & comandas"). */
export const tablesFeature = defineFeature('tables', (shell) => ({
  operations: tableOperations(shell),
}));

/** The cash drawer ("Caixa"); its summary follows the store and the connection. */
export const cashFeature = defineFeature('cash', (shell) => cashOperations(shell));

/** Delivery areas, couriers and orders typed in from the marketplaces. */
export const deliveryFeature = defineFeature('delivery', (shell) => ({
  operations: {
    ...deliveryOperations(shell),
    registerMarketplaceOrder: (order: MarketplaceOrder) => registerMarketplaceOrder(shell, order),
  },
}));
