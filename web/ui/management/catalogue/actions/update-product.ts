import { t } from '../../../core/i18n';
import { queueStoreWrite, tryWrite } from '../../store-writes';
import { isRemoteProduct, patchProduct, type CatalogueShell } from '../catalogue-shell';
import type { ProductData } from '../product-data';
import { saveAndReload } from '../save-product';

/** `updateProduct`: like a creation, queued as "atualizar" and shown pending offline. */
export async function updateProduct(
  shell: CatalogueShell,
  id: string,
  data: ProductData,
): Promise<void> {
  if (!shell.products.value.some((product) => product.id === id)) {
    throw new Error(t('erro.produtoNaoEncontrado'));
  }
  const teamId = shell.teamId.value;
  const remote = isRemoteProduct(shell, id);
  if (teamId && remote && (await tryWrite(shell, saveAndReload(shell, teamId, id, data)))) return;
  if (remote) {
    queueStoreWrite(shell, {
      alvo: id,
      entidade: 'produto',
      operacao: 'atualizar',
      dados: { ...data },
    });
  }
  patchProduct(shell, id, { ...data, ...(remote ? { pendente: true } : {}) });
}
