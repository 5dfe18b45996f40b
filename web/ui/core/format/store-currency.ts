import { signal } from '@preact/signals';

/** A store that never chose otherwise sells in Brazilian reais. */
export const DEFAULT_CURRENCY = 'BRL';

/**
 * The currency of the store's amounts. It belongs to the store, not to the
 * language: R$ 30,50 stays reais when the cashier reads English, which only
 * changes where the symbol goes and which separators are used.
 */
export const moedaDaLoja = signal<string>(DEFAULT_CURRENCY);

/** The currency stored in the store's metadata: an ISO 4217 code, else the default. */
export function storeCurrency(stored: unknown): string {
  if (typeof stored !== 'string') return DEFAULT_CURRENCY;
  const code = stored.trim().toUpperCase();
  if (!/^[A-Z]{3}$/u.test(code)) return DEFAULT_CURRENCY;
  try {
    new Intl.NumberFormat('en', { style: 'currency', currency: code });
    return code;
  } catch {
    return DEFAULT_CURRENCY;
  }
}
