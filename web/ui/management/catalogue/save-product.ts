import type { SupabaseClient } from '@supabase/supabase-js';
import { unwrap } from '../store-writes';
import type { CatalogueShell } from './catalogue-shell';
import type { ProductData } from './product-data';

/** The product columns a save writes (availability never among them). */
export function productColumns(data: ProductData) {
  return {
    name: data.name,
    description: data.description,
    price: data.price,
    prep_time: data.prepTime,
    emoji: data.emoji,
    cost_price: data.costPrice ?? null,
    sku: data.sku ?? null,
    barcode: data.barcode ?? null,
    setor: data.setor || null,
  };
}

/**
 * The product save used by create, update and the offline queue: the
 * category row first (by name, made when new), then the product. The
 * availability is never part of it, so a replayed edit cannot switch a
 * product back on.
 */
export async function saveProduct(
  client: SupabaseClient,
  teamId: string,
  id: string,
  data: ProductData,
): Promise<void> {
  const category = await unwrap(
    client
      .from('restaurant_categories')
      .upsert({ team_id: teamId, name: data.category }, { onConflict: 'team_id,name' })
      .select('id')
      .single(),
  );
  await unwrap(
    client.from('restaurant_products').upsert({
      id,
      team_id: teamId,
      category_id: (category as { id: string }).id,
      ...productColumns(data),
    }),
  );
}

/**
 * Saves from a screen: the own-write mark first (the change feed then
 * ignores this write's echo), the save, then the store is read again.
 */
export function saveAndReload(
  shell: CatalogueShell,
  teamId: string,
  id: string,
  data: ProductData,
) {
  return async () => {
    shell.rememberOwnWrite('product', id, productColumns(data));
    await saveProduct(shell.client, teamId, id, data);
    await shell.refresh();
  };
}
