import { t } from '../../../core/i18n';
import { requireStore, unwrap } from '../../store-writes';
import type { CatalogueShell } from '../catalogue-shell';
import { DEFAULT_CATEGORY } from '../product-data';

function renameLocally(shell: CatalogueShell, from: string, to: string): void {
  shell.products.value = shell.products.value.map((product) =>
    product.category === from ? { ...product, category: to } : product,
  );
}

/** Renames a category on every product; onto an existing name the two merge. Needs the connection. */
export async function renameCategory(
  shell: CatalogueShell,
  name: string,
  newName: string,
): Promise<void> {
  const target = newName.trim();
  if (!target) throw new Error(t('form.erro.obrigatorio'));
  const teamId = shell.teamId.value;
  if (!teamId) return renameLocally(shell, name, target);
  requireStore(shell);
  await unwrap(
    shell.client.rpc('renomear_categoria', {
      p_team_id: teamId,
      p_nome: name,
      p_novo_nome: target,
    }),
  );
  await shell.refresh();
}

/** Removes a category; its products stay on the menu under "Outros". Needs the connection. */
export async function removeCategory(shell: CatalogueShell, name: string): Promise<void> {
  const teamId = shell.teamId.value;
  if (!teamId) return renameLocally(shell, name, DEFAULT_CATEGORY);
  requireStore(shell);
  await unwrap(shell.client.rpc('remover_categoria', { p_team_id: teamId, p_nome: name }));
  await shell.refresh();
}
