/**
 * A number as people type it here: the first comma is the decimal mark
 * ("28,90" and "28.90" both give 28.9). Thousands separators are not
 * understood, so "1.234,56" reads as NaN and the form asks again instead of
 * guessing. Empty text reads as NaN too: callers decide what blank means.
 */
export function readTypedNumber(text: string): number {
  const trimmed = text.trim();
  if (trimmed === '') return Number.NaN;
  const value = Number(trimmed.replace(',', '.'));
  return Number.isFinite(value) ? value : Number.NaN;
}
