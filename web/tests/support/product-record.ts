import type { Product } from '../../ui/core/shell/records';

/** A menu product as the shell holds it: an "X-Bacon" with no cost and no technical sheet. */
export function productRecord(id: string, change: Partial<Product> = {}): Product {
  return {
    id,
    name: 'X-Bacon',
    category: 'Lanches',
    price: 30,
    prepTime: 15,
    available: true,
    emoji: '🍔',
    description: '',
    costPrice: null,
    sku: null,
    barcode: null,
    setor: null,
    custoCalculado: null,
    ingredientes: 0,
    ingredientesSemCusto: 0,
    ...change,
  };
}
