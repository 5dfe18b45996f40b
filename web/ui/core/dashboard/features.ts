import { backupFeature } from '../backup/backup-feature';
import { catalogueFeature } from '../../management/catalogue/catalogue-feature';
import { customersFeature } from '../../management/customers/customers-feature';
import { inventoryFeature } from '../../management/inventory/inventory-feature';
import { cashFeature, deliveryFeature, tablesFeature } from '../../operations/floor-feature';
import { ordersFeature } from '../../operations/orders/orders-feature';
import { numbersFeature } from '../../management/numbers-feature';
import { settingsFeature } from '../../management/settings/settings-feature';
import type { OperationsOf } from './shell-feature';

/**
 * Every feature of the dashboard, started once when the shell is created, in
 * this order. A screen's operations become `useShell().operations.<name>`.
 */
export const SHELL_FEATURES = [
  ordersFeature,
  catalogueFeature,
  inventoryFeature,
  customersFeature,
  tablesFeature,
  cashFeature,
  deliveryFeature,
  numbersFeature,
  settingsFeature,
  backupFeature,
] as const;

export type ScreenOperations = OperationsOf<typeof SHELL_FEATURES>;
