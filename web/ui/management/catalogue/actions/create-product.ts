import type { Product } from '../../../core/shell/records';
import { randomUuid } from '../../../core/random-uuid';
import { queueStoreWrite, tryWrite } from '../../store-writes';
import type { CatalogueShell } from '../catalogue-shell';
import type { ProductData } from '../product-data';
import { saveAndReload } from '../save-product';

function newProduct(id: string, data: ProductData, pendente: boolean): Product {
  return {
    id,
    ...data,
    available: true,
    custoCalculado: null,
    ingredientes: 0,
    ingredientesSemCusto: 0,
    ...(pendente ? { pendente } : {}),
  };
}

/**
 * `createProduct`: saved at once when connected; without network it is queued
 * as "produto" and shown pending; without a store it stays on this device.
 * A permanent refusal goes back to the form.
 */
export async function createProduct(shell: CatalogueShell, data: ProductData): Promise<void> {
  const teamId = shell.teamId.value;
  const id = teamId ? randomUuid() : `demo-product-${Date.now()}`;
  if (teamId && (await tryWrite(shell, saveAndReload(shell, teamId, id, data)))) return;
  if (teamId) {
    queueStoreWrite(shell, {
      alvo: id,
      entidade: 'produto',
      operacao: 'criar',
      dados: { ...data },
    });
  }
  shell.products.value = [...shell.products.value, newProduct(id, data, teamId !== null)];
}
