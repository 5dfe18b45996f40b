import { requireStore, unwrap } from '../../store-writes';
import { isRemoteProduct, type CatalogueShell } from '../catalogue-shell';

/**
 * Takes a product off the menu and the point of sale for good; past orders
 * and reports keep it. Needs the connection (it is not queued).
 */
export async function removeProduct(shell: CatalogueShell, id: string): Promise<void> {
  if (isRemoteProduct(shell, id)) {
    requireStore(shell);
    await unwrap(shell.client.rpc('remover_produto', { p_product_id: id }));
    await shell.refresh();
    return;
  }
  shell.products.value = shell.products.value.filter((product) => product.id !== id);
}
