import type { Signal } from '@preact/signals';
import type { Product } from '../../core/shell/records';
import type { StoreWriteContext } from '../store-writes';

/** The part of the shell core the menu's actions use. */
export interface CatalogueShell extends StoreWriteContext {
  products: Signal<Product[]>;
  rememberOwnWrite: (kind: 'product', id: string, fields: Record<string, unknown>) => void;
}

/** A product the backend knows: a store is on screen and the id is not a local sample. */
export function isRemoteProduct(shell: CatalogueShell, id: string): boolean {
  return shell.teamId.value !== null && !id.startsWith('demo-');
}

export function patchProduct(shell: CatalogueShell, id: string, change: Partial<Product>): void {
  shell.products.value = shell.products.value.map((product) =>
    product.id === id ? { ...product, ...change } : product,
  );
}
