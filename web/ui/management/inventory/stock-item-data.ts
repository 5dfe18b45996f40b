import { readTypedNumber } from '../../core/forms/typed-number';
import type { RecordValues } from '../../core/forms/record-form-types';

/** A stock item as its form writes it. */
export interface StockItemData {
  name: string;
  category: string | null;
  unit: string;
  quantity: number;
  minimum: number;
  maximum: number;
  costPrice: number | null;
}

const numberOrZero = (text: string | undefined) => {
  const value = readTypedNumber(text ?? '');
  return Number.isFinite(value) ? value : 0;
};

export function stockItemFromForm(values: RecordValues): StockItemData {
  const cost = readTypedNumber(values.costPrice ?? '');
  return {
    name: (values.name ?? '').trim(),
    category: (values.category ?? '').trim() || null,
    unit: (values.unit ?? '').trim() || 'un',
    quantity: numberOrZero(values.quantity),
    minimum: numberOrZero(values.minimum),
    maximum: numberOrZero(values.maximum),
    costPrice: Number.isFinite(cost) ? cost : null,
  };
}

/** The quantity of an entry as the notice writes it: a plain number, point as decimal mark. */
export function plainQuantity(quantity: number): string {
  return String(quantity);
}
