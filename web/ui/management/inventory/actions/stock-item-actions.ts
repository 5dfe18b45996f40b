import type { StockItem } from '../../../core/shell/records';
import { requireStore, unwrap } from '../../store-writes';
import { isRemoteItem, type InventoryShell } from '../inventory-shell';
import type { StockItemData } from '../stock-item-data';

const itemColumns = (data: StockItemData) => ({
  name: data.name,
  category: data.category,
  unit: data.unit,
  quantity: data.quantity,
  minimum: data.minimum,
  maximum: data.maximum,
  cost_price: data.costPrice,
});

function keepLocally(shell: InventoryShell, id: string | null, data: StockItemData): void {
  const item: StockItem = {
    id: id ?? `demo-stock-${Date.now()}`,
    ...data,
    category: data.category ?? '',
    costPrice: data.costPrice ?? 0,
    updatedAt: new Date().toISOString(),
  };
  shell.stockItems.value = id
    ? shell.stockItems.value.map((held) => (held.id === id ? item : held))
    : [...shell.stockItems.value, item];
}

/** Creates a stock item (id null) or changes one. Needs the connection. */
export async function saveStockItem(
  shell: InventoryShell,
  id: string | null,
  data: StockItemData,
): Promise<void> {
  const teamId = shell.teamId.value;
  if (!teamId || (id !== null && !isRemoteItem(shell, id))) return keepLocally(shell, id, data);
  requireStore(shell);
  const columns = { ...itemColumns(data), updated_at: new Date().toISOString() };
  const table = shell.client.from('restaurant_stock_items');
  if (id === null) {
    await unwrap(table.insert({ team_id: teamId, ...columns }));
  } else {
    shell.rememberOwnWrite('stock', id, itemColumns(data));
    await unwrap(table.update(columns).eq('id', id));
  }
  await shell.refresh();
}

/** Removes an item with its sheet lines and movements; past orders keep their own lines. */
export async function removeStockItem(shell: InventoryShell, id: string): Promise<void> {
  if (!isRemoteItem(shell, id)) {
    shell.stockItems.value = shell.stockItems.value.filter((item) => item.id !== id);
    return;
  }
  requireStore(shell);
  await unwrap(shell.client.from('restaurant_stock_items').delete().eq('id', id));
  await shell.refresh();
}
