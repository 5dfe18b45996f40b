import type { StoreRows } from '../../ui/core/shell/fetch-store';

/** The rows of one load, none unless given. */
export function storeRows(partial: Partial<StoreRows> = {}): StoreRows {
  return {
    products: [],
    orders: [],
    tables: [],
    stockItems: [],
    customers: [],
    team: null,
    ingredients: [],
    costs: [],
    payments: [],
    deliveryAreas: [],
    couriers: [],
    loyalty: null,
    pointBalances: [],
    ...partial,
  };
}
