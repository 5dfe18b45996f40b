import type { Signal } from '@preact/signals';
import type { StockItem } from '../../core/shell/records';
import type { StoreWriteContext } from '../store-writes';

/** The part of the shell core the stock actions use. */
export interface InventoryShell extends StoreWriteContext {
  stockItems: Signal<StockItem[]>;
  rememberOwnWrite: (kind: 'stock', id: string, fields: Record<string, unknown>) => void;
}

export const isRemoteItem = (shell: InventoryShell, id: string) =>
  shell.teamId.value !== null && !id.startsWith('demo-');
