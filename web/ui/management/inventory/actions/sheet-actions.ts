import { requireConnection, unwrap } from '../../store-writes';
import type { InventoryShell } from '../inventory-shell';

/** `salvarIngrediente`: adds a line to a product's sheet or replaces its quantity. */
export async function saveIngredient(
  shell: InventoryShell,
  productId: string,
  stockItemId: string,
  quantity: number,
): Promise<void> {
  requireConnection(shell);
  const teamId = shell.teamId.value;
  if (!teamId) return;
  await unwrap(
    shell.client
      .from('restaurant_product_ingredients')
      .upsert(
        { team_id: teamId, product_id: productId, stock_item_id: stockItemId, quantity },
        { onConflict: 'product_id,stock_item_id' },
      ),
  );
  await shell.refresh();
}

/** `removerIngrediente`: removes one sheet line at once, without asking. */
export async function removeIngredient(shell: InventoryShell, lineId: string): Promise<void> {
  requireConnection(shell);
  if (!shell.teamId.value) return;
  await unwrap(shell.client.from('restaurant_product_ingredients').delete().eq('id', lineId));
  await shell.refresh();
}
