import { defineFeature } from '../../core/dashboard/shell-feature';
import { t } from '../../core/i18n';
import { removeCategory, renameCategory } from './actions/category-actions';
import { createProduct } from './actions/create-product';
import { removeProduct } from './actions/remove-product';
import { sendAvailability, toggleProduct } from './actions/toggle-product';
import { updateProduct } from './actions/update-product';
import type { ProductData } from './product-data';
import { queuedProductData } from './queued-product';
import { saveProduct } from './save-product';

/**
 * The "Cardápio" tab's operations, and how its offline product saves and
 * availability switches are sent once the network is back.
 */
export const catalogueFeature = defineFeature('catalogue', (shell) => ({
  operations: {
    createProduct: (data: ProductData) => createProduct(shell, data),
    updateProduct: (id: string, data: ProductData) => updateProduct(shell, id, data),
    toggleProduct: (id: string) => toggleProduct(shell, id),
    removeProduct: (id: string) => removeProduct(shell, id),
    renameCategory: (name: string, newName: string) => renameCategory(shell, name, newName),
    removeCategory: (name: string) => removeCategory(shell, name),
  },
  senders: {
    writes: {
      produto: async (entry) => {
        const teamId = shell.teamId.value;
        if (!teamId) throw new Error(t('erro.semLoja'));
        await saveProduct(shell.client, teamId, entry.alvo, queuedProductData(entry.dados));
      },
      disponibilidade: (entry) =>
        sendAvailability(shell.client, entry.alvo, entry.dados.available === true),
    },
  },
}));
