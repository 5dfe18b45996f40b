import { readMarketplaceAmount, roundToCent } from './marketplace-amount';
import type { MarketplaceItem } from './parse-items';

export interface DraftTotals {
  items: number;
  fee: number;
  discount: number;
  computed: number;
  /** What is sent: the typed total paid when one was typed, else the computed total. */
  total: number;
  /** Absolute difference between a typed total and the computed one, when a cent or more. */
  difference: number | null;
}

export function draftTotals(
  items: readonly MarketplaceItem[],
  texts: { fee: string; discount: string; totalPaid: string },
): DraftTotals {
  const itemsTotal = roundToCent(
    items.reduce((sum, item) => sum + item.quantity * item.unit_price, 0),
  );
  const fee = readMarketplaceAmount(texts.fee);
  const discount = readMarketplaceAmount(texts.discount);
  const computed = roundToCent(itemsTotal + fee - discount);
  if (texts.totalPaid.trim() === '') {
    return { items: itemsTotal, fee, discount, computed, total: computed, difference: null };
  }
  const typed = readMarketplaceAmount(texts.totalPaid);
  const gap = Math.abs(Math.round(typed * 100) - Math.round(computed * 100));
  return {
    items: itemsTotal,
    fee,
    discount,
    computed,
    total: typed,
    difference: gap >= 1 ? gap / 100 : null,
  };
}
