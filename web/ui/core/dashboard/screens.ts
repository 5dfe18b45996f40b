import type { ComponentType } from 'preact';
import type { TabKey } from '../store/tabs';
import { MenuScreen } from '../../management/catalogue/MenuScreen';
import { CustomersScreen } from '../../management/customers/CustomersScreen';
import { InventoryScreen } from '../../management/inventory/InventoryScreen';
import { OrdersScreen } from '../../operations/OrdersScreen';
import { HistoryScreen } from '../../operations/history/HistoryScreen';
import { AuditScreen } from '../../management/audit/AuditScreen';
import { OverviewScreen } from '../../management/overview/OverviewScreen';
import { ReportsScreen } from '../../management/reports/ReportsScreen';
import { CashScreen } from '../../operations/cash/CashScreen';
import { TablesScreen } from '../../operations/tables/TablesScreen';
import { SettingsScreen } from '../../management/settings/SettingsScreen';

/** What the frame hands every screen: a way to open another tab. */
export interface ScreenProps {
  onOpenTab: (tab: TabKey) => void;
}

/**
 * The screen of each tab. A tab without an entry shows its title and an
 * honest "not available yet"; a feature adds its screen here, not in the frame.
 */
export const SCREENS: Partial<Record<TabKey, ComponentType<ScreenProps>>> = {
  dashboard: OverviewScreen,
  orders: OrdersScreen,
  history: HistoryScreen,
  reports: ReportsScreen,
  audit: AuditScreen,
  menu: MenuScreen,
  inventory: InventoryScreen,
  customers: CustomersScreen,
  tables: TablesScreen,
  cash: CashScreen,
  settings: SettingsScreen,
};
