import { t } from '../../../core/i18n';
import { requireConnection, unwrap } from '../../store-writes';
import { isRemoteItem, type InventoryShell } from '../inventory-shell';

export interface StockEntry {
  stockItemId: string;
  quantity: number;
  reason?: string;
}

/**
 * `registerStockEntry`: goods arrive. On the server the movement and the new
 * quantity are written in one step from the stored quantity, so entries made
 * on two terminals at once both count (the page never computes the total).
 * An entry must add something: 0 records nothing worth a movement.
 */
export async function registerStockEntry(shell: InventoryShell, entry: StockEntry): Promise<void> {
  requireConnection(shell);
  const item = shell.stockItems.value.find((candidate) => candidate.id === entry.stockItemId);
  if (!item) throw new Error(t('erro.insumoNaoEncontrado'));
  if (!(entry.quantity > 0)) throw new Error(t('estoque.quantidadeMaiorQueZero'));
  const teamId = shell.teamId.value;
  if (teamId && isRemoteItem(shell, item.id)) {
    await unwrap(
      shell.client.rpc('registrar_entrada_estoque', {
        p_team_id: teamId,
        p_stock_item_id: item.id,
        p_quantidade: entry.quantity,
        p_motivo: entry.reason ?? null,
      }),
    );
    await shell.refresh();
    return;
  }
  shell.stockItems.value = shell.stockItems.value.map((held) =>
    held.id === item.id
      ? { ...held, quantity: held.quantity + entry.quantity, updatedAt: new Date().toISOString() }
      : held,
  );
}
