import type { Product } from '../../core/shell/records';

/** Where a product's cost comes from: its full sheet, a typed cost, a sheet missing costs, or nowhere. */
export type CostOrigin = 'ficha' | 'digitado' | 'incompleta' | 'ausente';

export interface EffectiveCost {
  value: number | null;
  origin: CostOrigin;
}

type CostFields = Pick<
  Product,
  'ingredientes' | 'ingredientesSemCusto' | 'custoCalculado' | 'costPrice'
>;

/**
 * A sheet with any line lacking a cost would sum to less than the real cost,
 * so it gives no value at all rather than a flattering one.
 */
export function effectiveCost(product: CostFields): EffectiveCost {
  if (product.ingredientes > 0 && product.ingredientesSemCusto > 0) {
    return { value: null, origin: 'incompleta' };
  }
  if (product.ingredientes > 0 && product.custoCalculado !== null) {
    return { value: product.custoCalculado, origin: 'ficha' };
  }
  if (product.costPrice !== null) return { value: product.costPrice, origin: 'digitado' };
  return { value: null, origin: 'ausente' };
}

export interface Margin {
  /** Reais left per unit sold. */
  lucro: number;
  percentual: number;
}

export function productMargin(product: CostFields & Pick<Product, 'price'>): Margin | null {
  const cost = effectiveCost(product).value;
  if (cost === null || !Number.isFinite(cost) || !Number.isFinite(product.price)) return null;
  if (product.price <= 0) return null;
  const lucro = product.price - cost;
  return { lucro, percentual: (lucro / product.price) * 100 };
}

/** The margin as shown in the list: whole percent, or a dash without one. */
export function marginText(margin: Margin | null): string {
  return margin ? `${Math.round(margin.percentual)}%` : '—';
}
