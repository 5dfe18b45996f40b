import type { Product } from '../../core/shell/records';

export const ALL_CATEGORIES = 'Todos';

/** "Todos" and then the categories in the order they first appear. */
export function categoryChips(products: readonly Product[]): string[] {
  return [ALL_CATEGORIES, ...new Set(products.map((product) => product.category))];
}

/** Known categories in code-unit order, then the built-in names not among them. */
export function categorySuggestions(
  products: readonly Product[],
  builtIn: readonly string[],
): string[] {
  const known = [...new Set(products.map((product) => product.category))].sort((a, b) =>
    a < b ? -1 : a > b ? 1 : 0,
  );
  return [...known, ...builtIn.filter((name) => !known.includes(name))];
}

/** The stations already in use, for the station field. */
export function stationSuggestions(products: readonly Product[]): string[] {
  const stations = products.map((product) => product.setor?.trim() ?? '').filter(Boolean);
  return [...new Set(stations)].sort((a, b) => a.localeCompare(b, 'pt-BR'));
}
