import { queueStoreWrite, tryWrite, unwrap } from '../../store-writes';
import { isRemoteProduct, patchProduct, type CatalogueShell } from '../catalogue-shell';

/** Sends an availability through its procedure (any member may). */
export async function sendAvailability(
  client: CatalogueShell['client'],
  id: string,
  available: boolean,
): Promise<void> {
  await unwrap(
    client.rpc('set_product_availability', { p_product_id: id, p_available: available }),
  );
}

/**
 * `toggleProduct`, for every member who sees the menu. Offline it is queued as
 * "disponibilidade" and flipped at once; a refusal leaves the product as it
 * was and is thrown for the screen to report.
 */
export async function toggleProduct(shell: CatalogueShell, id: string): Promise<void> {
  const product = shell.products.value.find((candidate) => candidate.id === id);
  if (!product) return;
  const available = !product.available;
  const remote = isRemoteProduct(shell, id);
  const sent =
    remote && (await tryWrite(shell, () => sendAvailability(shell.client, id, available)));
  if (remote && !sent) {
    queueStoreWrite(shell, {
      alvo: id,
      entidade: 'disponibilidade',
      operacao: 'atualizar',
      dados: { available },
    });
  }
  patchProduct(shell, id, { available, ...(remote && !sent ? { pendente: true } : {}) });
}
