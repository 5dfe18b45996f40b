import type { StoreQueues } from '../queues/read';
import {
  applyQueuedStatuses,
  unitSettingsFromTeam,
  withCustomerCounts,
  withPendingWrites,
  withProductCosts,
  withTableTotals,
} from './derive';
import type { StoreRows } from './fetch-store';
import {
  customerFromRow,
  orderFromRow,
  productFromRow,
  stockItemFromRow,
  tableFromRow,
  type Customer,
  type DiningTable,
  type Order,
  type Product,
  type Row,
  type StockItem,
  type UnitSettings,
} from './records';

export interface StoreData {
  products: Product[];
  orders: Order[];
  tables: DiningTable[];
  stockItems: StockItem[];
  customers: Customer[];
  unitSettings: UnitSettings;
  ingredientes: Row[];
  entregadores: Row[];
  areasDeEntrega: Row[];
  fidelidade: Row | null;
  pontos: Row[];
}

/** Loaded products and customers, before this device's pending writes are laid over. */
export interface LoadedStore {
  data: StoreData;
  loadedProducts: Product[];
  loadedCustomers: Customer[];
}

/** Turns the store's rows into the in-memory records the screens use. */
export function buildStore(rows: StoreRows, queues: StoreQueues): LoadedStore {
  const orders = applyQueuedStatuses(rows.orders.map(orderFromRow), queues.mudancas);
  const loadedProducts = withProductCosts(rows.products.map(productFromRow), rows.costs);
  const loadedCustomers = withCustomerCounts(rows.customers.map(customerFromRow), orders);
  const overlaid = withPendingWrites(loadedProducts, loadedCustomers, queues.escritas);
  return {
    loadedProducts,
    loadedCustomers,
    data: {
      products: overlaid.products,
      customers: overlaid.customers,
      orders,
      tables: withTableTotals(rows.tables.map(tableFromRow), orders, rows.payments),
      stockItems: rows.stockItems.map(stockItemFromRow),
      unitSettings: unitSettingsFromTeam(rows.team),
      ingredientes: rows.ingredients,
      entregadores: rows.couriers,
      areasDeEntrega: rows.deliveryAreas,
      fidelidade: rows.loyalty,
      pontos: rows.pointBalances,
    },
  };
}
