import type { Product } from '../../core/shell/records';
import { ALL_CATEGORIES } from '../../management/catalogue/product-filter';
import { comparableName } from './totals';

/** The words of a search, folded like names: "  Suco LARANJA " → ["suco", "laranja"]. */
export function searchWords(search: string): string[] {
  return comparableName(search).split(/\s+/u).filter(Boolean);
}

/**
 * The products of the point-of-sale grid. Cashiers type fast and without
 * accents: every word must appear in the name, description or category, in
 * any order, whatever the accents and case ("agua" finds "Água mineral",
 * "suco laranja" finds "Suco de laranja" and "Laranja, suco natural").
 */
export function productsFound(
  products: readonly Product[],
  search: string,
  category: string,
): Product[] {
  const words = searchWords(search);
  return products.filter((product) => {
    if (category !== ALL_CATEGORIES && product.category !== category) return false;
    const text = comparableName(`${product.name} ${product.description} ${product.category}`);
    return words.every((word) => text.includes(word));
  });
}
