import { defineFeature } from '../../core/dashboard/shell-feature';
import { registerStockEntry, type StockEntry } from './actions/register-stock-entry';
import { removeIngredient, saveIngredient } from './actions/sheet-actions';
import { removeStockItem, saveStockItem } from './actions/stock-item-actions';
import type { StockItemData } from './stock-item-data';

/** The "Estoque" tab's operations and the technical sheet's. None of them is queued offline. */
export const inventoryFeature = defineFeature('inventory', (shell) => ({
  operations: {
    registerStockEntry: (entry: StockEntry) => registerStockEntry(shell, entry),
    saveStockItem: (id: string | null, data: StockItemData) => saveStockItem(shell, id, data),
    removeStockItem: (id: string) => removeStockItem(shell, id),
    saveIngredient: (productId: string, stockItemId: string, quantity: number) =>
      saveIngredient(shell, productId, stockItemId, quantity),
    removeIngredient: (lineId: string) => removeIngredient(shell, lineId),
  },
}));
