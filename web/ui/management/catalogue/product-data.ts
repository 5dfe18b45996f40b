import { readTypedNumber } from '../../core/forms/typed-number';
import type { RecordValues } from '../../core/forms/record-form-types';

/** What the product form writes: the saved columns, and the queued "produto" entry's data. */
export interface ProductData {
  name: string;
  category: string;
  description: string;
  price: number;
  prepTime: number;
  emoji: string;
  costPrice: number | null;
  sku: string | null;
  barcode: string | null;
  setor: string | null;
}

export const DEFAULT_CATEGORY = 'Outros';
export const DEFAULT_EMOJI = '🍽️';
const DEFAULT_PREP_MINUTES = 10;

/** The grapheme clusters of a text (code points where segmentation is missing). */
export function graphemes(text: string): string[] {
  if (typeof Intl.Segmenter === 'function') {
    return [...new Intl.Segmenter('pt-BR', { granularity: 'grapheme' }).segment(text)].map(
      (part) => part.segment,
    );
  }
  return Array.from(text);
}

/** The picture of a product: the first grapheme of the trimmed text, the plate when empty. */
export function productEmoji(text: string): string {
  return graphemes(text.trim())[0] ?? DEFAULT_EMOJI;
}

const optional = (text: string | undefined): string | null => {
  const trimmed = (text ?? '').trim();
  return trimmed === '' ? null : trimmed;
};

/** The form's texts (already checked by the dialog) as product data. */
export function productFromForm(values: RecordValues): ProductData {
  const prep = Math.round(readTypedNumber(values.prepTime ?? ''));
  const cost = readTypedNumber(values.costPrice ?? '');
  return {
    name: (values.name ?? '').trim(),
    category: (values.category ?? '').trim() || DEFAULT_CATEGORY,
    description: (values.description ?? '').trim(),
    price: readTypedNumber(values.price ?? ''),
    prepTime: Number.isFinite(prep) && prep !== 0 ? prep : DEFAULT_PREP_MINUTES,
    emoji: productEmoji(values.emoji ?? ''),
    costPrice: Number.isFinite(cost) ? cost : null,
    sku: optional(values.sku),
    barcode: optional(values.barcode),
    setor: optional(values.setor),
  };
}
