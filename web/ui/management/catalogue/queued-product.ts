import type { ProductData } from './product-data';

const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const nullableText = (value: unknown): string | null =>
  typeof value === 'string' && value !== '' ? value : null;
const nullableNumber = (value: unknown): number | null =>
  typeof value === 'number' && Number.isFinite(value) ? value : null;

/**
 * The product data of a queued "produto" entry. The queue lives in local
 * storage, which anything on the device could have touched: every field is
 * read by its type, and a missing one reads as empty.
 */
export function queuedProductData(dados: Record<string, unknown>): ProductData {
  return {
    name: text(dados.name),
    category: text(dados.category) || 'Outros',
    description: text(dados.description),
    price: nullableNumber(dados.price) ?? 0,
    prepTime: nullableNumber(dados.prepTime) ?? 10,
    emoji: text(dados.emoji) || '🍽️',
    costPrice: nullableNumber(dados.costPrice),
    sku: nullableText(dados.sku),
    barcode: nullableText(dados.barcode),
    setor: nullableText(dados.setor),
  };
}
