import type { ComponentType } from 'preact';
import type { TabKey } from '../store/tabs';
import { OrdersScreen } from '../../operations/OrdersScreen';

/**
 * The screen of each tab. A tab without an entry shows its title and an
 * honest "not available yet"; a feature adds its screen here, not in the frame.
 */
export const SCREENS: Partial<Record<TabKey, ComponentType>> = {
  orders: OrdersScreen,
};
